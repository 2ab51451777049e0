#pragma once

#include <controls/KeyPictures.h>

// The key pictures compiled into the program, decoded once per process through the image cache.
KeyPictures embeddedKeyPictures();
