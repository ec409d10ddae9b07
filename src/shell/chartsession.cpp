#include "shell/chartsession.h"

namespace shell {

ChartSession::ChartSession(QObject* parent) : QObject(parent) {}
ChartSession::~ChartSession() = default;

void ChartSession::reset() {
    state_ = engine::ChartState{};
    view_ = engine::ChartView{};
    formulas_ = formula::FormulaState{};
    options_ = Options{};
}

}  // namespace shell
