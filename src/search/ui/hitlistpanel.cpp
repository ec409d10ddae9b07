#include "search/ui/hitlistpanel.h"
#include "shell/ui/windowhelpers.h"
#include "shell/ui/controlarray.h"

#include "search/ui/picturedisplay.h"
#include "search/ui/formulasearchpage.h"
#include "search/ui/midpointzoom.h"
#include "search/ui/dialhits.h"

#include "shell/ui/divadudozu.h"
#include "shell/ui/fonts.h"
#include "shell/ui/frmrelocation.h"
#include "shell/ui/modmain.h"
#include "shell/ui/toolwindow.h"
#include "shell/windownames.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/charttablesview.h"
#include "wheel/ui/composedpoints.h"
#include "wheel/ui/dialcontrols.h"
#include "wheel/ui/focus.h"
#include "wheel/ui/formulabar.h"
#include "wheel/ui/freestyle.h"
#include "wheel/ui/wheelattach.h"
#include "wheel/wheelstate.h"

#include <QSplitter>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCursor>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

namespace searchui {

namespace {

constexpr int kTwipsPerPixel = 15;

using shellui::Indexed;

// The toolkit's colour numbers are blue-green-red.
QColor toolkitColour(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The window's font for letters and digits, the symbol font for the symbols.
QFont glyphFont(const QFont& base) { return shell::TextWithSymbolsFont(base); }

}  // namespace

// ---------------------------------------------------------------- the model

shellui::RowColumns<search::HitRow> HitRowColumns() {
    const auto& specs = search::HitListColumns();
    shellui::RowColumns<search::HitRow> columns(static_cast<size_t>(search::kHitColumns));
    for (int c = 0; c < search::kHitColumns; ++c) {
        shellui::RowColumn<search::HitRow>& column = columns[size_t(c)];
        const search::HitColumnSpec& spec = specs[size_t(c)];
        column.header = spec.header;
        if (spec.align == 1) column.align = int(Qt::AlignRight | Qt::AlignVCenter);
        if (spec.align == 2) column.align = int(Qt::AlignCenter);
        column.checkBox = c == 0;
        column.text = [c](const search::HitRow& r) { return r.cells[size_t(c)]; };
        column.sortKind = spec.sortKind;
        if (c >= 1 && c <= 2) column.headerFont = glyphFont(QApplication::font());
    }
    auto glyphs = [](const search::HitRow&) -> QVariant { return glyphFont(QApplication::font()); };
    columns[search::ColGlyph].font = glyphs;
    columns[search::ColNotation].font = glyphs;
    columns[search::ColNotation].foreground = [](const search::HitRow& r) -> QVariant {
        return r.notationColour >= 0 ? QVariant(toolkitColour(r.notationColour)) : QVariant();
    };
    columns[search::ColOrb].foreground = [](const search::HitRow& r) -> QVariant {
        return r.orbColour >= 0 ? QVariant(toolkitColour(r.orbColour)) : QVariant();
    };
    columns[search::ColOrb].font = [](const search::HitRow& r) -> QVariant {
        if (!r.orbBold) return {};
        QFont f = QApplication::font();
        f.setBold(true);
        return f;
    };
    return columns;
}

// ---------------------------------------------------------------- the panel

HitListPanel::HitListPanel(shellui::divAdudozu& main, QWidget* parent) : QWidget(parent), main_(main) {
    setObjectName(QStringLiteral("panelHitList"));
    build();
}

void HitListPanel::build() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    // The header boxes: the point's label, its ring label, degree and the row count;
    // under them the boxes that choose a sort. Boxes 5 to 8 and 10 keep the request's
    // numbers for other windows and are not shown.
    const QFont base = QApplication::font();
    for (int i = 0; i < 14; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(Indexed("zavIzidado", i));
        box->setReadOnly(true);
        QFont f = base;
        if (i == 1 || i == 4) f.setFamilies({QStringLiteral("Tahoma"), base.family()});
        else if (i >= 11) f.setFamilies({QStringLiteral("Arial"), base.family()});
        else f = glyphFont(base);
        box->setFont(f);
        box->installEventFilter(this);
        zavIzidado[size_t(i)] = box;
    }
    static const char* const tips[14] = {
        "คลิ๊กเพื่อเรียงลำดับตามดาว", "คลิ๊กเพื่อเรียงลำดับตามมุมดาว", "คลิ๊กเพื่อเรียงลำดับตามวังกะลบไปบวก",
        "คลิ๊กเพื่อเรียงลำดับตามปัจจัยเดี่ยว", "คลิ๊กเพื่อเรียงลำดับตามค่าวังกะ", nullptr, nullptr, nullptr, nullptr,
        "คลิ๊กเพื่อเรียงลำดับตามค่าวังกะ", nullptr, "คลิ๊กเพื่อเรียงลำดับตามดาว(ตัวหลัง)",
        "คลิ๊กเพื่อเรียงลำดับตามองศา", "เรียงตามกลุ่มดาว Harmonic"};
    for (int i = 0; i < 14; ++i)
        if (tips[i]) zavIzidado[size_t(i)]->setToolTip(QString::fromUtf8(tips[i]));
    // One row: the label, ring, degree and count, then the five sort boxes (they
    // carry no text and stay narrow).
    auto* top = new QHBoxLayout;
    top->setSpacing(2);
    top->addWidget(zavIzidado[0], 4);
    top->addWidget(zavIzidado[9], 1);
    top->addWidget(zavIzidado[1], 2);
    top->addWidget(zavIzidado[4], 1);
    const int boxHeight = QFontMetrics(base).height() + 6;
    for (int i : {2, 3, 11, 12, 13}) top->addWidget(zavIzidado[size_t(i)], 0);
    for (QLineEdit* b : zavIzidado) {
        b->setFixedHeight(boxHeight);
        b->setMinimumWidth(0);
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    for (int i : {2, 3, 11, 12, 13}) {
        zavIzidado[size_t(i)]->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        zavIzidado[size_t(i)]->setFixedWidth(boxHeight * 2 / 3);
    }
    column->addLayout(top);
    for (int i : {5, 6, 7, 8, 10}) zavIzidado[size_t(i)]->hide();

    // Ring buttons and option boxes (no captions: their tool tips name them).
    auto* options = new QHBoxLayout;
    options->setSpacing(2);
    auto box = [&](const QString& name, const char* tip) {
        auto* b = new QCheckBox(this);
        b->setObjectName(name);
        b->setToolTip(QString::fromUtf8(tip));
        options->addWidget(b);
        return b;
    };
    checkListRezevoz = box(QStringLiteral("checkListRezevoz"), "ติ๊กเครื่องหมายถูกทุกรายการ");
    Toolbar2 = new QToolBar(this);
    Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    Toolbar2->setIconSize(QSize(12, 12));
    static const char* const ringTips[4] = {nullptr, "Radix", "SolarArc", "Transit"};
    static const char* const ringText[4] = {nullptr, "r", "v", "t"};
    static const char* const ringTags[4] = {nullptr, "0", "2", "1"};
    for (int i = 1; i <= 3; ++i) {
        QAction* a = Toolbar2->addAction(QString::fromLatin1(ringText[i]));
        a->setObjectName(Indexed("Toolbar2", i));
        a->setToolTip(QString::fromLatin1(ringTips[i]));
        a->setData(QString::fromLatin1(ringTags[i]));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, i] { Toolbar2_ButtonClick(i); });
        Toolbar2Buttons[size_t(i)] = a;
    }
    Toolbar2Buttons[1]->setChecked(true);
    options->addWidget(Toolbar2);
    // The ring buttons on a line with the tick-all box, the option boxes on the next:
    // on one line the narrow column folded the ring buttons behind the toolbar's arrow.
    options->addStretch(1);
    column->addLayout(options);
    options = new QHBoxLayout;
    options->setSpacing(2);
    CheckOrb60 = box(QStringLiteral("CheckOrb60"), "ระยะวังกะไม่เกิน 1 องศา");
    CheckAspectSoft = box(QStringLiteral("CheckAspectSoft"), "แสดง Soft Aspect ในปัจจัยเดี่ยว");
    CheckAspectAngle = box(QStringLiteral("CheckAspectAngle"), "แสดงค่ามุม Aspect");
    Check2Direction = box(QStringLiteral("Check2Direction"), "ปิดเปิดการแสดงเฉพาะ Solar Arc v1 หรือ v2");
    static const char* const conditionTips[4] = {
        "เฉพาะสมการที่มีจุดเจ้าชะตาเท่านั้น", "เฉพาะศูนย์รังสีที่มีจุดเจ้าชะตาร่วมด้วย",
        "แสดงสมการกำหนดเอง,Mp,ASp,pMO,SolarDay", "แสดงการคำนวณศูนย์รังสีไขว้แบบ Av/Br"};
    for (int i = 0; i < 4; ++i) {
        CheckCondition[size_t(i)] = box(Indexed("CheckCondition", i), conditionTips[i]);
        connect(CheckCondition[size_t(i)], &QCheckBox::clicked, this, [this, i] { CheckCondition_Click(i); });
    }
    buildPictureToolButtons(options);
    options->addStretch(1);
    column->addLayout(options);
    connect(checkListRezevoz, &QCheckBox::clicked, this, [this] { checkListRezevoz_Click(); });
    for (QCheckBox* b : {CheckOrb60, CheckAspectSoft, CheckAspectAngle, Check2Direction})
        connect(b, &QCheckBox::clicked, this, [this] { OptionBox_Click(); });

    revAzideve = new QTreeView(this);
    revAzideve->setObjectName(QStringLiteral("revAzideve"));
    revAzideve->setRootIsDecorated(false);
    revAzideve->setUniformRowHeights(true);
    revAzideve->setAllColumnsShowFocus(true);
    model = new HitRowModel(HitRowColumns(), revAzideve);
    revAzideve->setModel(model);
    // Rows changed other than by a listing are measured again at the next listing.
    const auto changedElsewhere = [this] {
        if (!replacingRows_) fitAllRows_ = true;
    };
    connect(model, &QAbstractItemModel::modelReset, this, changedElsewhere);
    connect(model, &QAbstractItemModel::layoutChanged, this, changedElsewhere);
    connect(model, &QAbstractItemModel::dataChanged, this, changedElsewhere);
    connect(model, &QAbstractItemModel::rowsInserted, this, changedElsewhere);
    connect(model, &QAbstractItemModel::rowsMoved, this, changedElsewhere);
    // Each date step lists again and repaints the rows: the cells' texts are shaped
    // once and drawn from the kept layouts, as the chart grids do.
    revAzideve->setItemDelegate(new wheel::GridTextDelegate(revAzideve));
    const auto& specs = search::HitListColumns();
    for (int c = 0; c < search::kHitColumns; ++c) {
        const bool shown = specs[size_t(c)].widthTwips != 0;
        model->setColumnShown(c, shown);
        if (!shown) revAzideve->setColumnHidden(c, true);
        else revAzideve->setColumnWidth(c, specs[size_t(c)].widthTwips / kTwipsPerPixel);
    }
    revAzideve->header()->setStretchLastSection(false);
    revAzideve->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    column->addWidget(revAzideve, 1);
    connect(model, &shellui::RowTableModelBase::rowChecked, this, [this](int row) {
        if (!AddCheckedPictureMeaning) return;
        const search::HitRow& r = model->rows()[size_t(row)];
        const QString meaning = r.checked ? AddCheckedPictureMeaning(r) : QString();
        model->editRow(row, [&meaning](search::HitRow& edited) { edited.cells[search::ColFortune] = meaning; });
    });

    mnuPersonalType = new QMenu(this);
    mnuPersonalType->setObjectName(QStringLiteral("mnuPersonalType"));
    static const char* const personal[7] = {"เมษ", "เมอริเดียน", "ลัคนา", "อาทิตย์", "จันทร์", "ราหู", "-"};
    for (int i = 0; i < 7; ++i) {
        QAction* a = i == 6 ? mnuPersonalType->addSeparator() : mnuPersonalType->addAction(QString::fromUtf8(personal[i]));
        a->setObjectName(Indexed("mnuPersonal", i));
        connect(a, &QAction::triggered, this, [this, i] {
            if (PersonalPointChosen) PersonalPointChosen(i);
        });
    }
    // The panel takes the height the left column has to spare and asks for none:
    // the window's least size stays what the other columns need (it fits a low screen).
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

bool HitListPanel::eventFilter(QObject* watched, QEvent* event) {
    // A picture tool closing, by its button, by the user or at shutdown: its flags go.
    // (Closing is never cancelled, so the close is its unload.)
    if (event->type() == QEvent::Close && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
        toolWindowUnloaded(watched->objectName());
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < 14; ++i) {
            if (watched != zavIzidado[size_t(i)]) continue;
            auto* e = static_cast<QMouseEvent*>(event);
            zavIzidado_MouseDown(i, e->button(), e->modifiers());
            if (e->button() == Qt::LeftButton) zavIzidado_Click(i);
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

search::HitOptions HitListPanel::Snapshot() const {
    search::HitOptions o;
    const engine::ChartView& view = main_.view();
    o.CheckOrb60 = CheckOrb60->isChecked();
    o.CheckAspectSoft = CheckAspectSoft->isChecked();
    o.CheckAspectAngle = CheckAspectAngle->isChecked();
    o.Check2Direction = Check2Direction->isChecked();
    for (int i = 0; i < 4; ++i) o.CheckCondition[size_t(i)] = CheckCondition[size_t(i)]->isChecked();
    for (int i = 1; i <= 3; ++i) o.Toolbar2[size_t(i)] = Toolbar2Buttons[size_t(i)]->isChecked();
    o.CheckMirror = view.CheckMirror;
    o.CheckBirthMirror = view.CheckBirthMirror;
    o.checkBirthPoint = view.checkBirthPoint;
    o.chkTransNeptune = view.chkTransNeptune;
    o.CheckTransit = view.CheckTransit;
    o.ChartUpdateGuard = view.HoldHitList || main_.HoldHitListReset;
    o.DTPicker = view.DTPicker;
    const shell::Options& settings = main_.session().options();
    o.OrbMidPoint = settings.OrbMidPoint;
    o.DefaultChkV1V2 = settings.DefaultChkV1V2;
    o.DefaultChkAngle15 = settings.DefaultChkAngle15;
    o.ManualPointLabel = main_.HandBack.ManualPointLabel;

    auto& m = const_cast<shellui::divAdudozu&>(main_);
    if (wheel::ChartPicture* picture = m.part<wheel::ChartPicture>()) {
        const wheel::WheelState& w = picture->wheelState();
        o.chkOrb2230 = w.chkOrb2230;
        o.SpecialPointLayerOn = w.SpecialPointLayer == 1;
        auto fill = [&](auto& flags, int set) {
            for (int i = 0; i < int(flags.size()); ++i) flags[size_t(i)] = wheel::GlyphShown(view, w, set, i);
        };
        fill(o.imgStarR, wheel::SetR);
        fill(o.imgStarT, wheel::SetT);
        fill(o.imgStarV, wheel::SetV);
        fill(o.imgStarRM, wheel::SetRM);
        fill(o.imgStarTM, wheel::SetTM);
        fill(o.imgStarVM, wheel::SetVM);
        fill(o.imgStarO, wheel::SetO);
        fill(o.lblStarSpacial, wheel::SetStarLabel);
        fill(o.imgStarUraT, wheel::SetUraT);
        o.imgStarV2_0 = wheel::GlyphShown(view, w, wheel::SetV2, 0);
        o.imgStarManual = wheel::GlyphShown(view, w, wheel::SetManual, 0);
        auto tip = [&](int set, int i) {
            const wheel::Item* item = wheel::GlyphItem(w, set, i);
            return item ? item->toolTip : QString();
        };
        o.SentMomentTips = w.SentMomentTips;
        for (int i = 0; i < 2; ++i) {
            o.lblUraMToolTip[size_t(i)] = tip(wheel::SetUraM, i);
            o.lblUraTMToolTip[size_t(i)] = tip(wheel::SetUraTM, i);
            o.lblUraVMToolTip[size_t(i)] = tip(wheel::SetUraVM, i);
        }
    }
    if (wheel::MainWheelLink* link = m.part<wheel::MainWheelLink>()) {
        o.txtFormula = link->formulaView.txtFormula;
        o.lblManualToolTip = link->formulaView.lblManualToolTip;
    }
    if (wheel::FreestylePoints* free = m.part<wheel::FreestylePoints>())
        for (int i = 0; i < 9; ++i) o.FreestyleTexts[size_t(i)] = free->state.FreestyleTexts[size_t(i)];
    return o;
}

void HitListPanel::syncButtonsFromWheel() {
    // The wheel switches the ring buttons itself when a ring view changes.
    if (wheel::ChartPicture* picture = main_.part<wheel::ChartPicture>()) {
        const wheel::WheelState& w = picture->wheelState();
        if (w.Toolbar2Pressed[1] || w.Toolbar2Pressed[2] || w.Toolbar2Pressed[3])
            for (int i = 1; i <= 3; ++i) Toolbar2Buttons[size_t(i)]->setChecked(w.Toolbar2Pressed[size_t(i)]);
    }
}

void HitListPanel::ShowPointHits(int mode, int a, int b, int c, engine::Angle degree, int ring, bool keepResult) {
    wheel::MainWheelLink* link = main_.part<wheel::MainWheelLink>();
    if (!link) return;
    syncButtonsFromWheel();
    const search::HitOptions options = Snapshot();
    if (options.ChartUpdateGuard) return;
    if (checkListRezevoz->isChecked()) {
        checkListRezevoz->setChecked(false);
        checkListRezevoz_Click();
    }
    hasRequest_ = true;
    showRows(search::ShowPointHits(main_.state(), link->formulaState, options, state, {mode, a, b, c, degree, ring}),
             keepResult);
    // The returns of the tool windows read (and may change) the stored request.
    for (int i = 0; i < 4; ++i) main_.HandBack.HitListRequest[size_t(i)] = state.HitListRequest[size_t(i)];
    main_.HandBack.PointHitRing = state.zavIzidado[6];
    main_.HandBack.PointHitMode = state.zavIzidado[7];
    RefreshPictureToolButtons();
    emit pointListed();
}

void HitListPanel::ShowPointHits(const formula::HitRequest& r) {
    ShowPointHits(r.mode, r.a, r.b, r.c, r.degree, r.ring, r.keepResult);
}

void HitListPanel::RepeatRequest() {
    if (!hasRequest_) return;
    // A return may have put other factors into the request (a picked picture).
    for (int i = 0; i < 4; ++i) state.HitListRequest[size_t(i)] = int16_t(main_.HandBack.HitListRequest[size_t(i)]);
    const auto& q = state.HitListRequest;
    ShowPointHits(q[0], q[1], q[2], q[3], state.HitListPoint, q[5]);
}

void HitListPanel::showRows(search::HitListResult result, bool keepResult) {
    if (!result.ran) return;
    // The rows change in place: the header and the scroll bars are not laid out and
    // painted anew with every listing (each date step lists again). Nothing stays
    // selected or current, as after a reset.
    replacingRows_ = true;
    const std::vector<std::pair<int, int>> changed = model->replaceRows(std::move(result.rows));
    replacingRows_ = false;
    if (QItemSelectionModel* selection = revAzideve->selectionModel()) selection->reset();
    showHeader();
    fitColumns(changed);
    emit hitListFilled();
    if (!result.listed || keepResult) return;
    if (wheel::MainWheelLink* link = main_.part<wheel::MainWheelLink>()) {
        link->formulaView.txtResult.clear();
        // Inside a redraw the redraw shows the view; outside it the window is told.
        wheel::ChartPicture* picture = main_.part<wheel::ChartPicture>();
        const bool inRedraw = picture && picture->redraw().Busy();
        if (!inRedraw && link->FormulaViewChanged) link->FormulaViewChanged();
    }
}

void HitListPanel::fitColumns(const std::vector<std::pair<int, int>>& changed) {
    // A date step changes a few rows: the others fit their columns already, unless
    // the columns, the font or the style changed since they were fitted or more rows
    // are listed than the header measures.
    const int columns = model->columnCount();
    bool all = fitAllRows_ || int(fittedWidths_.size()) != columns || revAzideve->font() != fittedFont_ ||
               revAzideve->style() != fittedStyle_ || revAzideve->rootIsDecorated() ||
               model->rowCount() > revAzideve->header()->resizeContentsPrecision();
    for (int c = 0; c < columns && !all; ++c) all = revAzideve->columnWidth(c) != fittedWidths_[size_t(c)];
    // The header needs measuring again only when its captions, their fonts or the sort
    // arrow changed.
    HeaderLook captions;
    const QHeaderView* header = revAzideve->header();
    captions.captions.reserve(columns);
    captions.fonts.reserve(columns);
    for (int c = 0; c < columns; ++c) {
        captions.captions.append(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        captions.fonts.append(model->headerData(c, Qt::Horizontal, Qt::FontRole).value<QFont>());
    }
    captions.sortSection = header->isSortIndicatorShown() ? header->sortIndicatorSection() : -1;
    captions.sortOrder = int(header->sortIndicatorOrder());
    if (all) shellui::FitColumnsToText(revAzideve);
    else shellui::FitColumnsToRows(revAzideve, changed, !(captions == fittedCaptions_));
    fittedCaptions_ = std::move(captions);
    fittedWidths_.resize(size_t(columns));
    for (int c = 0; c < columns; ++c) fittedWidths_[size_t(c)] = revAzideve->columnWidth(c);
    fittedFont_ = revAzideve->font();
    fittedStyle_ = revAzideve->style();
    fitAllRows_ = false;
}

void HitListPanel::SetPointLabel(const QString& label, const QString& glyph) {
    state.zavIzidado[0] = label;
    state.zavIzidado[9] = glyph;
    showHeader();
}

void HitListPanel::showHeader() {
    // Read-only boxes: one set again to its own text would only be laid out again.
    for (int i = 0; i < 14; ++i)
        if (zavIzidado[size_t(i)]->text() != state.zavIzidado[size_t(i)])
            zavIzidado[size_t(i)]->setText(state.zavIzidado[size_t(i)]);
}

void HitListPanel::zavIzidado_Click(int index) {
    const int key = search::HeaderBoxSortKey(index);
    if (key >= 0) {
        model->sortBy(key);
        state.PictureListSortKey = key;
    }
    revAzideve->setFocus();
}

void HitListPanel::zavIzidado_MouseDown(int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    if (index == 0 && button == Qt::LeftButton && modifiers == Qt::ShiftModifier) {
        mnuPersonalType->setDefaultAction(mnuPersonalType->actions().value(0));
        mnuPersonalType->popup(QCursor::pos());
    }
}

void HitListPanel::checkListRezevoz_Click() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    model->checkAll(checkListRezevoz->isChecked());
    QApplication::restoreOverrideCursor();
}

void HitListPanel::Toolbar2_ButtonClick(int index) {
    if (index < 1 || index > 3) return;
    if (Toolbar2Buttons[size_t(index)]->isChecked())
        PictureListRing = Toolbar2Buttons[size_t(index)]->data().toString().toInt();
    if (wheel::ChartPicture* picture = main_.part<wheel::ChartPicture>()) {
        wheel::WheelState& w = picture->wheelState();
        for (int i = 1; i <= 3; ++i) w.Toolbar2Pressed[size_t(i)] = Toolbar2Buttons[size_t(i)]->isChecked();
    }
    RepeatRequest();
}

void HitListPanel::CheckCondition_Click(int index) {
    if (index == 0 && CheckCondition[0]->isChecked()) CheckCondition[1]->setChecked(false);
    if (index == 1 && CheckCondition[1]->isChecked()) CheckCondition[0]->setChecked(false);
    if (index >= 0 && index <= 3) RepeatRequest();
}

void HitListPanel::OptionBox_Click() {
    // The wheel draws with the same orb cap and soft aspects.
    if (wheel::ChartPicture* picture = main_.part<wheel::ChartPicture>()) {
        wheel::WheelState& w = picture->wheelState();
        w.CheckOrb60 = CheckOrb60->isChecked();
        w.CheckAspectSoft = CheckAspectSoft->isChecked();
    }
    RepeatRequest();
}

// ---------------------------------------------------------------- the picture tools' buttons

namespace {

QString toolName(QLatin1StringView name) { return QString(name); }

}  // namespace

void HitListPanel::buildPictureToolButtons(QBoxLayout* row) {
    auto button = [&](const QString& name) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setAutoRaise(true);
        row->addWidget(b);
        return b;
    };
    cmdSensitivePoint = button(QStringLiteral("cmdSensitivePoint"));
    cmdSensitivePoint->setText(QStringLiteral("+"));
    cmdSensitivePoint->setToolTip(QString::fromUtf8("แสดงจุดอิทธิพล"));
    connect(cmdSensitivePoint, &QToolButton::clicked, this, [this] { cmdSensitivePoint_Click(); });
    // Two picture buttons: they stay down while their window is open.
    static const char* const marks[2] = {"\u25CE", "\u2295"};
    for (int i = 0; i < 2; ++i) {
        QToolButton* b = button(Indexed("cmdCloseCircuit", i));
        b->setText(QString::fromUtf8(marks[i]));
        b->setCheckable(true);
        connect(b, &QToolButton::clicked, this, [this, i] { cmdCloseCircuit_Click(i); });
        cmdCloseCircuit[size_t(i)] = b;
    }
    cmdCloseCircuit[1]->setToolTip(QString::fromUtf8("ระบบการกรองจุดอิทธิพล"));
    RefreshPictureToolButtons();
}

void HitListPanel::RefreshPictureToolButtons() {
    // A button shows only while its window is in the program: the row is too narrow
    // for buttons that can do nothing.
    const shellui::ToolWindowRegistry& tools = shellui::ToolWindows();
    cmdSensitivePoint->setVisible(tools.IsRegistered(toolName(shell::windows::frmSensitivePoint)));
    cmdCloseCircuit[0]->setVisible(tools.IsRegistered(toolName(shell::windows::frmCloseCircuit)));
    cmdCloseCircuit[1]->setVisible(tools.IsRegistered(toolName(shell::windows::frmSensitivePointPLus)));
}

void HitListPanel::watchToolWindow(QWidget* window) {
    if (!window) return;
    // Installing twice would report a close twice: once per window is enough.
    window->removeEventFilter(this);
    window->installEventFilter(this);
}

void HitListPanel::cmdSensitivePoint_Click() {
    const QString name = toolName(shell::windows::frmSensitivePoint);
    shellui::ToolWindowRegistry& tools = shellui::ToolWindows();
    if (cmdSensitivePoint->text() == QStringLiteral("+")) {
        cmdSensitivePoint->setText(QStringLiteral("-"));
        emit pictureToolOpened(name);
        QWidget* window = tools.Show(name);
        // A window that could not be made (or refused its load) is not open: the
        // caption tells the truth and the next press tries again.
        if (!window) toolWindowUnloaded(name);
        watchToolWindow(window);
        return;
    }
    cmdSensitivePoint->setText(QStringLiteral("+"));
    emit pictureToolClosed(name);
    if (QWidget* window = tools.Window(name)) window->close();
}

void HitListPanel::cmdCloseCircuit_Click(int index) {
    if (index < 0 || index > 1) return;
    shellui::ToolWindowRegistry& tools = shellui::ToolWindows();
    const QString name = toolName(index == 0 ? shell::windows::frmCloseCircuit : shell::windows::frmSensitivePointPLus);
    // The button's window is open until it closes by any means (the panel watches it).
    if (tools.IsOpen(name)) {
        emit pictureToolClosed(name);
        cmdCloseCircuit[size_t(index)]->setChecked(false);
        if (QWidget* window = tools.Window(name)) window->close();
        return;
    }
    emit pictureToolOpened(name);
    cmdCloseCircuit[size_t(index)]->setChecked(true);
    QWidget* window = tools.Show(name);
    if (!window) toolWindowUnloaded(name);
    watchToolWindow(window);
}

void HitListPanel::toolWindowUnloaded(const QString& name) {
    if (name == toolName(shell::windows::frmSensitivePoint)) {
        emit pictureToolClosed(name);
        cmdSensitivePoint->setText(QStringLiteral("+"));
    } else if (name == toolName(shell::windows::frmCloseCircuit)) {
        emit pictureToolClosed(name);
        cmdCloseCircuit[0]->setChecked(false);
    } else if (name == toolName(shell::windows::frmSensitivePointPLus)) {
        emit pictureToolClosed(name);
        cmdCloseCircuit[1]->setChecked(false);
    }
}

// ---------------------------------------------------------------- the tool windows' access

QString HitListPanel::HeaderBoxTip(int box) const {
    const QLineEdit* b = box >= 0 && box < int(zavIzidado.size()) ? zavIzidado.at(box) : nullptr;
    return b ? b->toolTip() : QString();
}

QFont HitListPanel::HeaderBoxFont(int box) const {
    const QLineEdit* b = box >= 0 && box < int(zavIzidado.size()) ? zavIzidado.at(box) : nullptr;
    return b ? b->font() : font();
}

void HitListPanel::Rows(std::vector<search::HitRow>& rows) const {
    rows.assign(model->rows().begin(), model->rows().end());
}

QMetaObject::Connection HitListPanel::OnFilled(QObject* receiver, std::function<void()> run) {
    return connect(this, &HitListPanel::hitListFilled, receiver, [run = std::move(run)] { run(); });
}

wheel::DialHitSource* HitListPanel::DialHits() const {
    const wheel::DialControls* controls = main_.findPart<wheel::DialControls>();
    return controls ? controls->hitSource() : nullptr;
}

std::array<QString, 9> HitListPanel::SelectedPicture() const {
    if (const PictureDisplay* display = main_.findPart<searchui::PictureDisplay>()) return display->SelectedPicture;
    return {};
}

void HitListPanel::SetSelectedPicture(const std::array<QString, 9>& cells) {
    if (PictureDisplay* display = main_.findPart<searchui::PictureDisplay>()) display->SelectedPicture = cells;
}

void HitListPanel::EndPictureListDrag() {
    if (PictureDisplay* display = main_.findPart<searchui::PictureDisplay>()) display->revAzideve_KeyUp();
}

void HitListPanel::FormulaSearchRows(std::vector<search::FormulaListRow>& rows) const {
    if (const FormulaSearchPage* page = main_.findPart<searchui::FormulaSearchPage>())
        rows.assign(page->Rows().begin(), page->Rows().end());
}

std::array<bool, 4> HitListPanel::FormulaSearchRingButtons() const {
    std::array<bool, 4> pressed{};
    if (const FormulaSearchPage* page = main_.findPart<searchui::FormulaSearchPage>())
        for (int i = 1; i <= 3; ++i)
            if (const QAction* b = page->Toolbar7Buttons[size_t(i)]) pressed[size_t(i)] = b->isChecked();
    return pressed;
}

void HitListPanel::ZoomWindowLoaded() {
    if (MidpointZoom* zoom = main_.findPart<searchui::MidpointZoom>()) zoom->ZoomWindowLoaded();
}

void HitListPanel::ZoomWindowUnloaded() {
    if (MidpointZoom* zoom = main_.findPart<searchui::MidpointZoom>()) zoom->ZoomWindowUnloaded();
}

bool HitListPanel::ZoomCopiesOnDoubleClick() const {
    const MidpointZoom* zoom = main_.findPart<searchui::MidpointZoom>();
    return zoom && !(zoom->CheckZoomMidpoint && zoom->CheckZoomMidpoint->isChecked());
}

void HitListPanel::FillMidpointZoom() {
    if (MidpointZoom* zoom = main_.findPart<searchui::MidpointZoom>()) zoom->FillMidpointZoom();
}

// ---------------------------------------------------------------- attach

HitListPanel* AttachHitList(shellui::divAdudozu& main) {
    if (HitListPanel* existing = main.findPart<searchui::HitListPanel>()) return existing;
    QWidget* person = main.findChild<QWidget*>(QStringLiteral("panelPerson"));
    QWidget* host = person ? person->parentWidget() : main.centralWidget();
    auto* panel = new HitListPanel(main, host ? host : &main);
    main.addPart(panel);
    // The left column: the data-entry panel, the hit list, the person's events.
    bool placed = false;
    if (auto* split = person ? qobject_cast<QSplitter*>(person->parentWidget()) : nullptr) {
        split->insertWidget(split->indexOf(person), panel);
        split->setStretchFactor(split->indexOf(panel), 3);
        placed = true;
    }
    if (!placed && person && host && host->layout()) {
        QLayout* rowLayout = host->layout();
        for (int i = 0; i < rowLayout->count() && !placed; ++i) {
            auto* columnLayout = qobject_cast<QBoxLayout*>(rowLayout->itemAt(i)->layout());
            if (!columnLayout) continue;
            const int at = columnLayout->indexOf(person);
            if (at < 0) continue;
            columnLayout->insertWidget(at, panel, 3);
            placed = true;
        }
    }
    if (!placed) panel->hide();

    // The atlas window's relocation lists take the point last listed here (its
    // degree and mode boxes; empty boxes read as 0).
    main.addPart<shellui::RelocationFocusSource>(panel, panel);
    // The tool windows read and set the list through its access.
    main.addPart<shellui::HitListAccess>(panel, panel);

    if (wheel::ChartPicture* picture = main.part<wheel::ChartPicture>()) {
        picture->redraw().services.RerunPointHits = [panel] { panel->RepeatRequest(); };
        // The wheel's own ring buttons state becomes the panel's at start.
        wheel::WheelState& w = picture->wheelState();
        if (!w.Toolbar2Pressed[1] && !w.Toolbar2Pressed[2] && !w.Toolbar2Pressed[3]) w.Toolbar2Pressed[1] = true;
        w.CheckOrb60 = panel->CheckOrb60->isChecked();
        w.CheckAspectSoft = panel->CheckAspectSoft->isChecked();
    }
    // Every request to list a point's hits comes through the session: the composed
    // points and formula stars (which keep the result box they wrote around their
    // request), the special, user and manual points, the typed degree, a focused
    // factor or point, the listings.
    QObject::connect(&main.session(), &shell::ChartSession::hitRequested, panel,
                     [panel](const formula::HitRequest& r) { panel->ShowPointHits(r); });
    // A click on a row draws its picture on the wheel and writes its reading.
    AttachPictureDisplay(main);
    // The dial's re-plot and toolbars read the rows; the label box's personal menu.
    AttachDialHits(main, *panel);
    return panel;
}

}  // namespace searchui
