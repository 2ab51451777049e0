/*
 * Builds PresenceEq's three series filters from JUCE designs; the gains 10^0.3 and 10^-0.2 are
 * linear factors of about 2 and 0.63.
 */
#include "PresenceEq.h"

#include "FilterDesign.h"

#include <cmath>

using IirCoefficients = juce::dsp::IIR::Coefficients<float>;

PresenceEq::PresenceEq (float sr)
    : peak8k (*IirCoefficients::makePeakFilter (sr, belowNyquist (8000.0f, sr), 0.1f, std::pow (10.0f, 0.3f))),
      peak120 (*IirCoefficients::makePeakFilter (sr, 120.0f, 0.9f, std::pow (10.0f, -0.2f))),
      highPass40 (*IirCoefficients::makeHighPass (sr, 40.0f, 0.707f))
{
}
