// Arbitrary text as the dial's orb cell and as the solar-arc box's "D:M:S" text:
// parsed, and the arc turned into days after birth. Nothing may crash or loop.
#include "fuzz_support.h"

#include "engine/chartstate.h"
#include "engine/datesearch.h"
#include "wheel/dialreplot.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Home();
    if (size > 256) return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    double orb = 0;
    wheel::ParseDialOrb(text, orb);
    engine::Angle arc = 0;
    int degrees = 0;
    if (engine::ParseArcText(text, arc, degrees)) {
        static auto state = std::make_unique<engine::ChartState>();
        engine::BirthMoment birth;
        birth.Serial = engine::PickerSerial(QDate(1990, 5, 17));
        birth.Hour = 12;
        birth.Latitude = 13.75;
        birth.Longitude = 100.5;
        birth.NatalSun = 202900;
        engine::SolarArcToDays(*state, birth, text);
    }
    return 0;
}
