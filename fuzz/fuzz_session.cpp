// Arbitrary text as a stored chart session (RadixData or TransitData; the first
// byte picks the ring): split into its fields and taken as the session's load
// takes them (the date serial within the pickers' range, the time box, the typed
// place's nine fields), then the ring computed from them. Nothing may crash.
#include "fuzz_support.h"

#include "engine/chartring.h"
#include "engine/chartstate.h"
#include "engine/chartview.h"
#include "engine/timetext.h"
#include "shell/session.h"

#include <QDate>

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Home();
    if (size < 1 || size > 4096) return 0;
    const int ring = data[0] & 1;
    const QString stored = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const QStringList f = shell::SessionFields(stored);

    auto state = std::make_unique<engine::ChartState>();
    auto view = std::make_unique<engine::ChartView>();
    view->DTPicker = {engine::PickerSerial(QDate(1990, 5, 17)), engine::PickerSerial(QDate(2021, 3, 4))};
    int n = 0;
    if (shell::SessionNumber(f, 1, n)) {
        const QDate date = engine::PickerDate(n);
        if (date.isValid() && date >= QDate(1601, 1, 1) && date <= QDate(9999, 12, 31)) view->DTPicker[size_t(ring)] = n;
    }
    view->txtTime[size_t(ring)] = f.value(2);
    int seconds = 0;
    bool nextDay = false;
    engine::ReadTimeBoxText(f.value(2), true, seconds, nextDay);
    const int idField = ring == 0 ? 5 : 3;
    shell::SessionNumber(f, idField, n);
    if (ring == 0) {
        shell::SessionNumber(f, 3, n);
        shell::SessionNumber(f, 4, n);
    }
    // The hand-typed place: its nine fields as stored.
    view->cboPlace[size_t(ring)] = engine::kBuiltInPlaceLast + 1;
    for (int i = 0; i < engine::kPlaceFieldCount; ++i)
        state->ChartPlaceFields[size_t(ring)][size_t(i)] = f.value(idField + 1 + i);
    engine::CalcChart(*state, *view, ring);

    // What is stored again from what was read.
    shell::RadixSession radix;
    radix.Name = f.value(0);
    radix.DateSerial = view->DTPicker[0];
    radix.TimeText = f.value(2);
    for (int i = 0; i < 9; ++i) radix.Place[size_t(i)] = state->ChartPlaceFields[size_t(ring)][size_t(i)];
    shell::SessionFields(shell::BuildRadixData(radix));
    shell::TransitSession transit;
    transit.Label = f.value(0);
    transit.Place = radix.Place;
    shell::SessionFields(shell::BuildTransitData(transit));
    return 0;
}
