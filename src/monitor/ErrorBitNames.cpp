#include "ErrorBitNames.h"

#include "base/Wording.h"

namespace {

std::array<QString, 8> Names(BuildProfile profile)
{
    const Wording &w = Wording::Of(profile);
    return {
        //% "Invalid settings"
        w.trId("errorBit.0"),
        //% "Invalid counted values"
        w.trId("errorBit.1"),
        //% "8.2 V NAMUR power error"
        w.trId("errorBit.2"),
        //% "MODBUS module error"
        w.trId("errorBit.3"),
        //% "Not MODBUS module"
        w.trId("errorBit.4"),
        //% "NAMUR input error"
        w.trId("errorBit.5"),
        //% "Counter > 4 billions"
        w.trId("errorBit.6"),
        //% "Time > max. enabled"
        w.trId("errorBit.7"),
    };
}

} // namespace

const std::array<QString, 8> &ErrorBitNames(BuildProfile profile)
{
    static const std::array<std::array<QString, 8>, 4> all
        = {Names(BuildProfile::PcEn), Names(BuildProfile::Pc), Names(BuildProfile::Plain),
           Names(BuildProfile::PlainRpm)};
    return all[static_cast<size_t>(profile)];
}
