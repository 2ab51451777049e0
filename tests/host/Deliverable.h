#pragma once

#include <ostream>

// Which deliverable a test runs against: the built files, as a host finds them.
struct Deliverable
{
    const char* name;   // "VST3" or "VST2"
    const char* path;
};

const Deliverable vst3Build { "VST3", ZK_VST3_BUNDLE };
const Deliverable vst2Build { "VST2", ZK_VST2_LIBRARY };

inline std::ostream& operator<< (std::ostream& os, const Deliverable& d)    { return os << d.name; }
