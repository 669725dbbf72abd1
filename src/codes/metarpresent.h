#pragma once

#include "record/coderow.h"

#include <QString>

namespace kv {

// The METAR present-weather groups w'w' of the codes in force at a slot.
struct MetarPresentWeather {
    QString precipitation; // precipitation and thunderstorm, at most 9 characters
    QString obscuration;
    QString other; // whirls, funnel cloud, squall
};

MetarPresentWeather metarPresentWeather(const CodeRow &state);

// The single groups, for the rules that need only one of them.
QString metarPrecipitationGroup(const CodeRow &state);
QString metarObscurationGroup(const CodeRow &state);
QString metarOtherGroup(const CodeRow &state);

} // namespace kv
