#pragma once

// Whether this process can put windows on a desktop: false in headless hosts, render farms and
// tests without a display. Desktop windows (and the framework's animation proxies, which measure
// the display they are on) are made only when it is true.
bool desktopIsAvailable();
