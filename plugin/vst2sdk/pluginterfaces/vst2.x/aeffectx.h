// See aeffect.h: the extended declarations live in the same FST header.
#pragma once
#include <pluginterfaces/fst/aeffectx.h>
