/*
 * Builds the options window with its three tabs, fills it from the settings and writes the user's
 * choices back. Load calls ShowOptions, which takes most values from the stored settings and a few
 * from the running options. Nearly all edits stay in the controls until ok() copies them into the
 * running options, saves them, loads them again and applies them; some click handlers also raise
 * pending flags at once. Each orb box has a hidden twin with the stored form of its value, and the
 * twin, not the visible text, is what gets read back. The formula rows come from the services or
 * from buildPlainRows, and the rest of the code reaches both through the same formulas structure.
 */
#include "shell/ui/textfit.h"
#include "shell/ui/frmoption.h"
#include "shell/ui/controlarray.h"

#include "shell/ui/controldrag.h"

#include "shell/registry.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/frmcategory.h"
#include "shell/ui/modmain.h"
#include "shell/ui/windowhelpers.h"
#include "shell/windownames.h"
#include "store/database.h"
#include "store/lookups.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace shellui {

using shell::OptionGroup;

namespace {



QString Read(const char* name) { return shell::RegGetString(shell::OptionKey, QLatin1String(name)); }

// A stored whole number, or nullopt (missing, "Error", no number).
std::optional<int> StoredInt(const char* name) {
    int64_t v = 0;
    // The bounds are those of a signed 16-bit integer.
    if (!shell::ParseOptionInteger(Read(name), -32768, 32767, v)) return std::nullopt;
    return int(v);
}


}  // namespace

// services_ is set before the body runs because buildFormulaTab already asks it for the formula
// page.
frmOption::frmOption(const ToolContext& context)
    : ToolWindow(context, Standing::AboveMain, kWholeTitleBar), services_(&context.options) {
    setWindowTitle(QStringLiteral("ตั้งค่าตัวเลือก"));
    auto* outer = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    outer->addWidget(SSTab1, 1);
    SSTab1->addTab(buildOptionsTab(), QStringLiteral("ตั้งค่าตัวเลือก"));
    categories = new CategoryEditor(SSTab1);
    SSTab1->addTab(categories, QStringLiteral("จัดการหมวดหมู่"));
    SSTab1->addTab(buildFormulaTab(), QStringLiteral("สมการกำหนดเพิ่ม"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // Qt takes a single & in a button caption as a shortcut mark, so the doubled one shows as one
    // &.
    const char16_t* captions[4] = {u"OK", u"Close", u"Reset", u"OK && Close"};
    for (int k = 0; k < 4; ++k) {
        auto* b = new QPushButton(QString::fromUtf16(captions[k]), this);
        b->setObjectName(Indexed("cmdCommand", k));
        cmdCommand[size_t(k)] = b;
        buttons->addWidget(b);
        // k is captured by value, since the loop variable is gone when the click arrives.
        connect(b, &QPushButton::clicked, this, [this, k] { cmdCommand_Click(k); });
    }
    outer->addLayout(buttons);
}

// ---------------------------------------------------------------- building

QWidget* frmOption::buildOptionsTab() {
    // Creates the controls only; their values arrive with ShowOptions, so the page means nothing
    // until Load has run.
    auto* page = new QWidget(SSTab1);
    auto* columns = new QHBoxLayout(page);

    // The orb frame: thirteen boxes with their labels; the twins stay hidden.
    auto* orbFrame = new QGroupBox(QStringLiteral("ระยะวังกะ(Orb)"), page);
    auto* orbGrid = new QGridLayout(orbFrame);
    QFont glyphFont(QStringLiteral("VerirOda"));
    for (int b = 0; b < shell::kOrbBoxCount; ++b) {
        auto* label = new QLabel(shell::OrbBoxLabel(b), orbFrame);
        label->setObjectName(Indexed("lblOrb", b));
        auto* orb = new QLineEdit(orbFrame);
        orb->setObjectName(Indexed("txtOrb", b));
        // The widest orb text ("00:00") whole at the window's least size.
        orb->setMinimumWidth(TextBoxWidth(orb, QStringLiteral("00:00")));
        // The upper limit is 64 pixels but never below the minimum: a minimum of 50 gives 64, a
        // minimum of 70 gives 70.
        orb->setMaximumWidth(std::max(64, orb->minimumWidth()));
        orb->installEventFilter(this);
        txtOrb[size_t(b)] = orb;
        // The twin keeps the stored form of the orb as text, while the visible box shows it
        // formatted. It has no layout cell because it is never shown.
        auto* twin = new QLineEdit(orbFrame);
        twin->setObjectName(Indexed("txtOrbLibda", b));
        twin->hide();
        txtOrbLibda[size_t(b)] = twin;
        orbGrid->addWidget(label, b, 0);
        orbGrid->addWidget(orb, b, 1);
        if (b == shell::kOrbPercentBox) orbGrid->addWidget(new QLabel(QStringLiteral("%"), orbFrame), b, 2);
    }
    chkOrbSingle = new QCheckBox(QStringLiteral("ปัจจัยเดี่ยวใช้วังกะ 2 เท่า"), orbFrame);
    chkOrbSingle->setObjectName(QStringLiteral("chkOrbSingle"));
    orbGrid->addWidget(chkOrbSingle, shell::kOrbBoxCount, 0, 1, 3, Qt::AlignLeft);
    columns->addWidget(orbFrame);

    // The option boxes and groups.
    auto* middle = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    for (const shell::OptionBoxSpec& spec : shell::OptionBoxes()) {
        auto* b = new QCheckBox(QString::fromUtf16(spec.caption), page);
        b->setObjectName(QString::fromLatin1(spec.control));
        // The object name is the key by which box() finds the control, so a name used in this
        // class has to match the control name in OptionBoxes().
        optionBoxes[b->objectName()] = b;
        // Sized to its caption: a click beside the caption does nothing.
        middle->addWidget(b, 0, Qt::AlignLeft);
    }
    box("CheckPlanetaryEng")->hide();   // shown when the reference database has the pictures
    // clicked comes from the user and not from setChecked, so code that fills these boxes has to
    // run the handler itself, as setBox does.
    connect(box("CheckPersession"), &QCheckBox::clicked, this, &frmOption::CheckPersession_Click);
    connect(box("CheckMeridianProgress"), &QCheckBox::clicked, this, &frmOption::CheckMeridianProgress_Click);
    connect(box("CheckMPperYear"), &QCheckBox::clicked, this, &frmOption::CheckMPperYear_Click);
    middle->addStretch(1);

    // Builds one framed row of radio buttons. The position k of a caption is also the button's id
    // and its slot in array, so the array needs a slot for each caption.
    const auto group = [this, page, right](const QString& frame, const char* name, const QStringList& captions,
                                           auto& array, const std::function<void(int)>& click) {
        auto* g = new QGroupBox(frame, page);
        auto* row = new QHBoxLayout(g);
        auto* buttons = new QButtonGroup(g);
        for (int k = 0; k < captions.size(); ++k) {
            auto* r = new QRadioButton(captions[k], g);
            r->setObjectName(Indexed(name, k));
            buttons->addButton(r, k);
            row->addWidget(r);
            array[size_t(k)] = r;
            // The handler is copied into the connection because the click parameter is only a
            // reference to the caller's temporary.
            if (click) connect(r, &QRadioButton::clicked, this, [click, k] { click(k); });
        }
        row->addStretch(1);
        right->addWidget(g);
        return g;
    };
    group(QStringLiteral("เรือนชะตาโลก"), "optHouseWolrd", {QStringLiteral("ราศีตุล"), QStringLiteral("ราศีเมษ")},
          optHouseWolrd, {});
    // Font size and lunar arc are the two groups that pass a handler, since a change there raises
    // a pending flag; the other groups are simply read by ok().
    group(QStringLiteral("ขนาดตัวอักษรแสดงผล"), "optFontSize",
          {QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")},
          optFontSize, [this](int k) { optFontSize_Click(k); });
    group(QStringLiteral("จุดสะท้อนแกน"), "optAxisType", {QStringLiteral("เมษ-ตุล"), QStringLiteral("กรกฎ-มังกร")},
          optAxisType, {});
    group(QStringLiteral("มุมเล็กสุดที่ใช้ ในตารางวิเคราะห์"), "optSolarAngle",
          {QStringLiteral("90"), QStringLiteral("45"), QStringLiteral("22:30")}, optSolarAngle, {});
    group(QStringLiteral("โค้งจันทรยาตร์"), "OptLunarArc", {QStringLiteral("สุริยคติ"), QStringLiteral("จันทรคติ")},
          OptLunarArc, [this](int k) { OptLunarArc_Click(k); });
    group(QStringLiteral("ตั้งเรือนดาวอื่นๆ"), "optHouseStar", {QStringLiteral("เรือนที่ 4"), QStringLiteral("เรือนที่ 1")},
          optHouseStar, {});
    auto* backup = new QGroupBox(QStringLiteral("การสำรองข้อมูล"), page);
    auto* backupRow = new QHBoxLayout(backup);
    chkBackupData = new QCheckBox(QStringLiteral("ทุกครั้งที่ปิดโปรแกรม"), backup);
    chkBackupData->setObjectName(QStringLiteral("chkBackupData"));
    backupRow->addWidget(chkBackupData);
    backupRow->addStretch(1);
    right->addWidget(backup);

    auto* placeRow = new QHBoxLayout;
    auto* placeLabel = new QLabel(QStringLiteral("ตั้งค่าสถานที่ที่ใช้อยู่ปัจจุบัน เพื่อเป็นค่าเริ่มต้นทุกครั้ง"), page);
    placeLabel->setWordWrap(true);
    placeRow->addWidget(placeLabel, 1);
    cmdDefaultAtlas = new QPushButton(QStringLiteral("บันทึก"), page);
    cmdDefaultAtlas->setObjectName(QStringLiteral("cmdDefaultAtlas"));
    connect(cmdDefaultAtlas, &QPushButton::clicked, this, &frmOption::cmdDefaultAtlas_Click);
    placeRow->addWidget(cmdDefaultAtlas);
    right->addLayout(placeRow);
    right->addStretch(1);

    columns->addLayout(middle);
    columns->addLayout(right);
    return page;
}

QWidget* frmOption::buildFormulaTab() {
    auto* tab = new QWidget(SSTab1);
    auto* layout = new QVBoxLayout(tab);
    // The services may supply a full formula page. If they do not, buildPlainRows fills the same
    // structure, so formulas.page is set either way before it goes into the layout.
    if (OptionWindowServices* services = services_) formulas = services->MakeFormulaPage(tab);
    if (!formulas.page) buildPlainRows(tab);
    layout->addWidget(formulas.page, 1);
    auto* special = new QHBoxLayout;
    special->addWidget(new QLabel(QStringLiteral("ชุดสมการจุดพิเศษ"), tab));
    txtFormula9 = new QLineEdit(tab);
    txtFormula9->setObjectName(Indexed("txtFormula", 9));
    txtFormula9->setAcceptDrops(true);
    txtFormula9->installEventFilter(this);
    // textChanged also fires when code sets the text, so writing a set name into this box, as
    // setRows and a drop do, loads that set as well.
    connect(txtFormula9, &QLineEdit::textChanged, this, [this] { txtFormula_Change(9); });
    special->addWidget(txtFormula9, 1);
    layout->addLayout(special);
    for (int i = 0; i < shell::kUserPointCount; ++i) {
        QLineEdit* row = formulas.txtFormula[size_t(i)];
        if (!row) continue;
        row->setAcceptDrops(true);
        // The filter sees keys and drops before the line edit does, which lets eventFilter swap
        // characters and turn a dropped place into a formula.
        row->installEventFilter(this);
    }
    if (formulas.lblFormula) formulas.lblFormula->installEventFilter(this);
    return tab;
}

// Without the set editor the rows stand alone, with the same names.
void frmOption::buildPlainRows(QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* grid = new QGridLayout(page);
    for (int i = 0; i < shell::kUserPointCount; ++i) {
        auto* f = new QLineEdit(page);
        f->setObjectName(Indexed("txtFormula", i));
        auto* show = new QCheckBox(page);
        show->setObjectName(Indexed("chkShow", i));
        // Radio buttons with the same parent exclude each other by default. Without a button group
        // for each row, choosing a ring in one row would clear the choice in another.
        auto* ring = new QButtonGroup(page);
        std::array<QRadioButton*, 3> p{};
        const char* names[3] = {"OptPosition0", "OptPosition1", "OptPosition2"};
        for (int k = 0; k < 3; ++k) {
            p[size_t(k)] = new QRadioButton(QString::number(k), page);
            p[size_t(k)]->setObjectName(Indexed(names[k], i));
            ring->addButton(p[size_t(k)], k);
            grid->addWidget(p[size_t(k)], i, 2 + k);
        }
        // Ring 2 is the starting choice, in line with Rows(), which reads 2 when neither of the
        // other two buttons is on.
        p[2]->setChecked(true);
        grid->addWidget(f, i, 0);
        grid->addWidget(show, i, 1);
        formulas.txtFormula[size_t(i)] = f;
        formulas.chkShow[size_t(i)] = show;
        formulas.OptPosition0[size_t(i)] = p[0];
        formulas.OptPosition1[size_t(i)] = p[1];
        formulas.OptPosition2[size_t(i)] = p[2];
        // Each text change sets the show box anew, and spaces alone count as empty. A tick the
        // user changes by hand lasts until the text changes again.
        connect(f, &QLineEdit::textChanged, show, [f, show] { show->setChecked(!f->text().trimmed().isEmpty()); });
    }
    formulas.lblFormula = new QLabel(QStringLiteral("สมการ"), page);
    formulas.lblFormula->setObjectName(QStringLiteral("lblFormula"));
    // Spans the five columns above it: the formula, the show box and the three rings.
    grid->addWidget(formulas.lblFormula, shell::kUserPointCount, 0, 1, 5);
    formulas.page = page;
}

// Gives null for a name that is not in OptionBoxes(). setBox accepts that, but the direct calls on
// the result do not, so renaming a control means changing those calls too.
QCheckBox* frmOption::box(const char* name) const {
    const auto it = optionBoxes.find(QString::fromLatin1(name));
    return it == optionBoxes.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- load

void frmOption::Load() {
    CenterForm(this);
    // The columns are set up before ListCategories fills the list.
    SetupOptionLists();
    categories->ListCategories();
    // Lowered before ShowOptions, which runs click handlers for the controls it changes and can
    // raise the font and lunar arc flags again.
    context().picks.LowerFlag(&shell::PendingPicks::CategoriesChanged);
    context().picks.LowerFlag(&shell::PendingPicks::LunarArcChanged);
    context().picks.LowerFlag(&shell::PendingPicks::FontSizeChanged);
    SSTab1->setCurrentIndex(0);
    ShowOptions();
    // Done here as well as in the click handler, because setBox skips the handler when the stored
    // value equals the box's present state.
    box("CheckASPjorn")->setEnabled(!box("CheckMeridianProgress")->isChecked());
    // The plain rows come without this function, so it is tested before the call.
    if (formulas.ListFormulaSets) formulas.ListFormulaSets(1);
    if (store::RunSQL(QStringLiteral("SELECT * FROM PlanetaryPicture WHERE cid=1"), store::Db::Reference))
        box("CheckPlanetaryEng")->show();
}

void frmOption::SetupOptionLists() {
    const auto setup = [](QTreeWidget* list, int twips) {
        // buildPlainRows creates no category list, so the second call may have nothing to set up.
        if (!list) return;
        list->setColumnCount(3);
        list->setHeaderLabels({QString(), QStringLiteral("CatID"), QStringLiteral("หมวดหมู่ข้อมูล")});
        list->setHeaderHidden(false);
        // The CatID column stays in the list for the code but out of the user's sight.
        list->setColumnHidden(1, true);
        list->setColumnWidth(2, TwipsToPixels(twips));
    };
    setup(categories->lvwFilter, 2050);
    setup(formulas.lvwFormulaCat, 2520);
}

void frmOption::selectButton(QRadioButton* button, const std::function<void()>& click) {
    // The handler runs only when the choice really changes: if the button for the stored size is
    // already on, no font flag is raised. A null button, from a value no button stands for, leaves
    // the group as it is.
    if (!button || button->isChecked()) return;
    button->setChecked(true);
    if (click) click();
}

void frmOption::setBox(QCheckBox* b, int value, const std::function<void()>& click) {
    // Values other than 0 and 1 leave the box alone instead of being taken as on. The handler runs
    // only after a real change, since setChecked does not emit clicked.
    if (!b || (value != 0 && value != 1)) return;
    if (b->isChecked() == (value == 1)) return;
    b->setChecked(value == 1);
    if (click) click();
}

QRadioButton* frmOption::groupButton(OptionGroup group, int index) const {
    switch (group) {
    case OptionGroup::HouseWorld: return optHouseWolrd.at(index);
    case OptionGroup::FontSize: return optFontSize.at(index);
    case OptionGroup::AxisType: return optAxisType.at(index);
    case OptionGroup::SolarAngle: return optSolarAngle.at(index);
    case OptionGroup::LunarArcType: return OptLunarArc.at(index);
    case OptionGroup::DefaultHouseStar: return optHouseStar.at(index);
    }
    return nullptr;
}

int frmOption::groupValue(OptionGroup group) const {
    // With no button on, -1 goes to ValueForButton, which turns the button's position into the
    // value the option holds.
    int on = -1;
    for (int k = 0; k < shell::ButtonCount(group); ++k)
        if (QRadioButton* b = groupButton(group, k); b && b->isChecked()) on = k;
    return shell::ValueForButton(group, on);
}

void frmOption::ShowOptions() {
    shell::Options& options = context().session.options();
    // 1-3. The orbs: the twins from the stored texts, the boxes from the twins.
    std::array<QString, shell::kOrbBoxCount> twins;
    // The twins' present texts go in as the starting values for LoadOrbTwins.
    for (int b = 0; b < shell::kOrbBoxCount; ++b) twins[size_t(b)] = txtOrbLibda[size_t(b)]->text();
    shell::LoadOrbTwins(Read("OrbAspect"), Read("OrbSoftAspect"), twins);
    for (int b = 0; b < shell::kOrbBoxCount; ++b) {
        txtOrbLibda[size_t(b)]->setText(twins[size_t(b)]);
        // The percent box shows its twin unchanged; the other boxes show it formatted by
        // OrbBoxText.
        if (b == shell::kOrbPercentBox) {
            txtOrb[size_t(b)]->setText(twins[size_t(b)]);
            continue;
        }
        bool ok = false;
        const qlonglong twin = twins[size_t(b)].toLongLong(&ok);
        // A twin that is not a whole number leaves the visible box with its former text.
        if (ok) txtOrb[size_t(b)]->setText(shell::OrbBoxText(twin));
    }
    // 4. From the running options.
    setBox(chkOrbSingle, options.OrbFactor - 1);
    selectButton(groupButton(OptionGroup::HouseWorld, shell::ButtonForValue(OptionGroup::HouseWorld, options.HouseWorld)), {});
    chkBackupData->setChecked(options.BackupData != 0);

    // 5. The other controls from the stored values, in their order.
    const auto boxFromStore = [this](const char* control, const char* value, const std::function<void()>& click = {}) {
        // A missing or unreadable value keeps the box as it was, unlike the groups below, where it
        // counts as 0.
        if (const auto v = StoredInt(value)) setBox(box(control), *v, click);
    };
    const auto groupFromStore = [this](OptionGroup group, const char* value, const std::function<void(int)>& click) {
        const int v = StoredInt(value).value_or(0);   // unreadable counts as 0
        const int k = shell::ButtonForValue(group, v);
        // The button's position is bound into the handler here, because selectButton calls it
        // without an argument.
        selectButton(groupButton(group, k), click ? std::function<void()>([click, k] { click(k); }) : std::function<void()>());
    };
    boxFromStore("chkMinAspect", "MinAspect");
    groupFromStore(OptionGroup::FontSize, "FontSize", [this](int k) { optFontSize_Click(k); });
    groupFromStore(OptionGroup::AxisType, "AxisType", {});
    groupFromStore(OptionGroup::LunarArcType, "LunarArcType", [this](int k) { OptLunarArc_Click(k); });
    // This value also goes into the running options and the chart state, not just into the
    // buttons. If it cannot be read, all three stay as they are.
    if (const auto star = StoredInt("DefaultHouseStar")) {
        options.DefaultHouseStar = *star;
        context().session.state().DefaultHouseStar = *star;
        selectButton(groupButton(OptionGroup::DefaultHouseStar, shell::ButtonForValue(OptionGroup::DefaultHouseStar, *star)), {});
    }
    boxFromStore("CheckSolarReturn", "SolarReturn");
    boxFromStore("chkOrbMidPoint", "OrbMidPoint");
    boxFromStore("chkOrbSingle2230", "OrbSingle2230");
    groupFromStore(OptionGroup::SolarAngle, "SolarAngle", {});
    // The handler is passed along so that a stored value which flips the box has the same effects
    // as a user's click: the flag and the vertex glyphs.
    boxFromStore("CheckPersession", "Persession", [this] { CheckPersession_Click(); });
    boxFromStore("CheckAxis45", "DefaultAxis45");
    boxFromStore("ChkAngle15", "DefaultChkAngle15");
    boxFromStore("CheckV1V2", "DefaultChkV1V2");
    boxFromStore("CheckMeridianProgress", "DefaultMeridianProgress", [this] { CheckMeridianProgress_Click(); });
    boxFromStore("CheckASPjorn", "DefaultCheckASPjorn");
    boxFromStore("CheckDefaultAdjustSeason", "DefaultAdjustSeason");
    boxFromStore("CheckPlanetaryEng", "DefaultCheckPlanetaryEng");
    boxFromStore("CheckMPperYear", "DefaultCheckMPperYear", [this] { CheckMPperYear_Click(); });
    boxFromStore("CheckAutoUpdate", "DefaultAutoUpdate");
    boxFromStore("CheckLALM", "DefaultLocalMeridian");
    boxFromStore("CheckAries", "DefaultAries");
    boxFromStore("chkPicPlot72", "PicPlot72");

    // 6-8. The user-point rows and the special-point set name.
    shell::UserPointRows rows = Rows();
    // The three stored texts hold the formulas, the show flags and the rings of the same rows;
    // they are put together in one structure before a control changes.
    shell::LoadUserPointRows(Read("StringUserFormula"), Read("IntUserFormula"), Read("PositionUserFormula"), rows);
    setRows(rows);
}

shell::UserPointRows frmOption::Rows() const {
    shell::UserPointRows rows;
    for (int i = 0; i < shell::kUserPointCount; ++i) {
        const size_t k = size_t(i);
        rows.formulas[k] = formulas.txtFormula[k]->text();
        rows.shown[k] = formulas.chkShow[k]->isChecked() ? 1 : 0;
        // Ring 2 is the answer whenever neither of the first two buttons is on, so a row yields a
        // valid ring even with nothing chosen.
        rows.rings[k] = formulas.OptPosition0[k]->isChecked() ? 0 : formulas.OptPosition1[k]->isChecked() ? 1 : 2;
    }
    rows.setName = formulas.lblFormula ? formulas.lblFormula->text() : QString();
    // The special set's name is the text of box 9, while setName is the set now shown in the
    // editor.
    rows.specialSetName = txtFormula9->text();
    return rows;
}

void frmOption::setRows(const shell::UserPointRows& rows) {
    for (int i = 0; i < shell::kUserPointCount; ++i) {
        const size_t k = size_t(i);
        // Setting the text runs its change handling (the show box follows the
        // text); the stored show flag then decides.
        formulas.txtFormula[k]->setText(rows.formulas[k]);
    }
    if (formulas.lblFormula) formulas.lblFormula->setText(rows.setName);
    // setText with an unchanged text emits no signal. Clearing first makes sure that a name which
    // is already in the box is loaded again.
    txtFormula9->clear();
    txtFormula9->setText(rows.specialSetName);
    if (OptionWindowServices* services = services_) services->SetSpecialPointSetName(txtFormula9->text());
    // A second pass, after the texts: a row with a formula and a stored flag of 0 is ticked by its
    // text change above and unticked here.
    for (int i = 0; i < shell::kUserPointCount; ++i) {
        const size_t k = size_t(i);
        // Only a flag of 1 shows the row, and a ring other than 0 or 1 selects the button for ring
        // 2.
        formulas.chkShow[k]->setChecked(rows.shown[k] == 1);
        (rows.rings[k] == 0 ? formulas.OptPosition0 : rows.rings[k] == 1 ? formulas.OptPosition1 : formulas.OptPosition2)[k]
            ->setChecked(true);
    }
}

// ---------------------------------------------------------------- flags

void frmOption::raiseFlag(bool shell::PendingPicks::*flag) {
    context().picks.RaiseFlag(flag);
}

// The position does not matter, since a change to any size raises the same flag.
void frmOption::optFontSize_Click(int) { raiseFlag(&shell::PendingPicks::FontSizeChanged); }
void frmOption::OptLunarArc_Click(int) { raiseFlag(&shell::PendingPicks::LunarArcChanged); }

void frmOption::CheckPersession_Click() {
    raiseFlag(&shell::PendingPicks::SiderealChanged);
    // The glyphs follow the box at once, without waiting for OK.
    if (OptionWindowServices* services = services_) services->ShowVertexGlyphs(box("CheckPersession")->isChecked());
}

void frmOption::CheckMeridianProgress_Click() {
    raiseFlag(&shell::PendingPicks::ProgressionChanged);
    // The dependent box can be used only while this one is off. Disabling it does not clear its
    // tick, and ok() still reads that tick.
    box("CheckASPjorn")->setEnabled(!box("CheckMeridianProgress")->isChecked());
}

void frmOption::CheckMPperYear_Click() { raiseFlag(&shell::PendingPicks::ProgressionChanged); }

// ---------------------------------------------------------------- boxes

void frmOption::txtOrb_LostFocus(int index) {
    QLineEdit* orb = txtOrb.at(index);
    if (!orb) return;
    // A text that cannot be converted leaves the twin alone, so the lines below put the last good
    // value back into the box.
    if (const auto twin = shell::OrbTextToTwin(orb->text(), index))
        txtOrbLibda[size_t(index)]->setText(QString::number(*twin));
    // The percent box keeps what the user typed; OrbBoxText is for the other boxes.
    if (index == shell::kOrbPercentBox) return;
    bool ok = false;
    const qlonglong twin = txtOrbLibda[size_t(index)]->text().toLongLong(&ok);
    if (ok) orb->setText(shell::OrbBoxText(twin));
}

void frmOption::txtFormula_Change(int index) {
    // Rows are tested first, so index 9 means the special set box only as long as kUserPointCount
    // is not above 9.
    if (index >= 0 && index < shell::kUserPointCount) {
        if (QCheckBox* show = formulas.chkShow[size_t(index)])
            show->setChecked(!formulas.txtFormula[size_t(index)]->text().trimmed().isEmpty());
        return;
    }
    if (index != 9) return;
    const QString name = txtFormula9->text();
    OptionWindowServices* services = services_;
    if (!services) return;
    // An empty name is a choice too: it brings in the special formula set in place of a named one.
    if (!name.isEmpty())
        services->LoadFormulaSet(name);
    else
        services->LoadSpecialFormulaSet();
}

bool frmOption::atlasPlaceDrop(int index, QEvent* event) {
    // The atlas's place label carries the place's fields as its boxes showed them.
    const auto* drop = static_cast<QDropEvent*>(event);
    const std::optional<ControlRef> source = ReadControlDrag(drop->mimeData());
    // Only the atlas window's place label with the full number of cells is taken; with another
    // source the row keeps its formula. The seven cells read below need kPlaceCells to be at least
    // 7.
    if (!source || !source->Is(shell::windows::frmAtlas, "lblPlace") || source->kind != DragKind::PlaceText ||
        source->cells.size() != shell::kPlaceCells)
        return false;
    const QStringList& f = source->cells;
    const engine::ChartState& state = context().session.state();
    // The ring indexes a pair of places, so a value outside 0 and 1 is pulled in: 3 becomes 1.
    const int ring = std::clamp(context().session.view().PlaceTargetRing, 0, 1);
    // Setting the text also ticks the row's show box through its change handler.
    formulas.txtFormula[size_t(index)]->setText(
        shell::PlaceDropFormula(f[0], f[1], f[2], f[3], f[4], f[5], f[6], state.ChartPlaceFields[size_t(ring)][0]));
    return true;
}

bool frmOption::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // The orb boxes.
    for (int b = 0; b < shell::kOrbBoxCount; ++b) {
        if (watched != txtOrb[size_t(b)]) continue;
        QLineEdit* orb = txtOrb[size_t(b)];
        if (type == QEvent::FocusIn) {
            SetKeyboardLayout(1);
            // Queued so that it runs after the mouse press that gave the focus; that press sets
            // the cursor and would clear a selection made now.
            QMetaObject::invokeMethod(orb, &QLineEdit::selectAll, Qt::QueuedConnection);
        } else if (type == QEvent::FocusOut) {
            // Covers the usual way out of a box; ok() does the same for the box that still has the
            // focus.
            txtOrb_LostFocus(b);
        } else if (type == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Moving the focus on triggers FocusOut, so Enter also converts the entry.
                // Returning true keeps the key from going further.
                focusNextChild();
                return true;
            }
            const QString text = key->text();
            // Backspace, control characters and keys without text go to the line edit untouched.
            if (text.size() != 1 || key->key() == Qt::Key_Backspace || !text[0].isPrint()) return false;
            // Three outcomes: a null character blocks the key, a different one is inserted in its
            // place, and the same one falls through to the line edit.
            const QChar c = shell::OrbKeyChar(text[0]);
            if (c.isNull()) return true;
            if (c != text[0]) {
                orb->insert(QString(c));
                return true;
            }
        }
        return false;
    }
    // The formula rows and box 9.
    for (int i = 0; i <= shell::kUserPointCount; ++i) {
        // The index after the last row stands for box 9, so one loop serves both.
        QLineEdit* row = i < shell::kUserPointCount ? formulas.txtFormula[size_t(i)] : txtFormula9;
        if (watched != row) continue;
        if (type == QEvent::FocusIn) {
            SetKeyboardLayout(1);
        } else if (type == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                focusNextChild();
                return true;
            }
            const QString text = key->text();
            if (text.size() == 1) {
                const QChar c = shell::FormulaKeyChar(text[0]);
                // A character is replaced only if the mapping changes it; otherwise the line edit
                // types it as usual.
                if (c != text[0]) {
                    row->insert(QString(c));
                    return true;
                }
            }
        } else if (type == QEvent::DragEnter || type == QEvent::DragMove) {
            // The drag enter and move events derive from QDropEvent, so one cast fits both. Every
            // payload is accepted while it hovers; what it does is settled at the drop.
            static_cast<QDropEvent*>(event)->acceptProposedAction();
            return true;
        } else if (type == QEvent::Drop) {
            if (i == shell::kUserPointCount) {
                // Anything dropped on box 9 makes the set in the editor the special set.
                if (formulas.lblFormula) txtFormula9->setText(formulas.lblFormula->text());
            } else {
                atlasPlaceDrop(i, event);
            }
            // Accepted even when the row did not use the payload. Returning true keeps the line
            // edit from inserting the dropped text by itself.
            static_cast<QDropEvent*>(event)->acceptProposedAction();
            return true;
        }
        return false;
    }
    // The set name is a drag source for the dials, the formula table and box 9.
    if (watched == formulas.lblFormula && type == QEvent::MouseButtonPress) {
        auto* drag = new QDrag(formulas.lblFormula);
        const ControlRef source = lblFormulaDragPayload();
        QMimeData* mime = MakeControlDrag(source);
        // The plain text lets targets that do not know the control payload still receive the set's
        // name.
        mime->setText(source.text);
        drag->setMimeData(mime);
        drag->exec(Qt::CopyAction);
        return true;
    }
    return ToolWindow::eventFilter(watched, event);
}

shell::ControlPayload frmOption::lblFormulaDragPayload() const {
    ControlRef source = SourceRef(this, QStringLiteral("lblFormula"));
    source.kind = DragKind::FormulaSet;
    source.text = formulas.lblFormula ? formulas.lblFormula->text() : QString();
    // A missing row adds an empty cell, so a cell's position is always the row's number.
    for (QLineEdit* row : formulas.txtFormula) source.cells.append(row ? row->text() : QString());
    return source;
}

// ---------------------------------------------------------------- buttons

void frmOption::cmdCommand_Click(int index) {
    // The indexes follow the captions in the constructor. Close leaves without calling ok(), and
    // the last button saves before it closes.
    switch (index) {
    case 0: ok(); break;
    case 1: close(); break;
    case 2: reset(); break;
    case 3:
        ok();
        close();
        break;
    default: break;
    }
}

void frmOption::ok() {
    // A box still holding the focus has not been read into its twin yet.
    for (int b = 0; b < shell::kOrbBoxCount; ++b)
        if (txtOrb[size_t(b)]->hasFocus()) txtOrb_LostFocus(b);
    shell::Options& options = context().session.options();
    // 1. The orbs as stored (the running ones are 30 arc-seconds above them).
    std::array<QString, shell::kOrbBoxCount> twins;
    // Read from the twins, so a box still being edited has to pass through txtOrb_LostFocus first,
    // as above.
    for (int b = 0; b < shell::kOrbBoxCount; ++b) twins[size_t(b)] = txtOrbLibda[size_t(b)]->text();
    // LoadOptions adds the margin again below, so without this step an orb the boxes do not
    // replace would grow with each OK. With a margin of 30, 3630 goes back to 3600, and 20 stops
    // at 0.
    for (int32_t& orb : options.AspectOrbs) orb = std::max(0, orb - shell::kOrbLoadMargin);
    shell::ApplyOrbBoxes(twins, txtOrb[size_t(shell::kOrbPercentBox)]->text(), options);
    // 2. The options from the controls.
    options.BackupData = chkBackupData->isChecked() ? 1 : 0;
    options.HouseWorld = groupValue(OptionGroup::HouseWorld);
    // ShowOptions reverses this with OrbFactor - 1: a factor of 2 ticks the box and a factor of 1
    // clears it.
    options.OrbFactor = 1 + (chkOrbSingle->isChecked() ? 1 : 0);
    // The same table built the boxes, so each control name is found and each field is a member
    // pointer into the options.
    for (const shell::OptionBoxSpec& spec : shell::OptionBoxes())
        options.*spec.field = box(spec.control)->isChecked() ? 1 : 0;
    options.SolarAngle = groupValue(OptionGroup::SolarAngle);
    options.FontSize = groupValue(OptionGroup::FontSize);
    options.AxisType = groupValue(OptionGroup::AxisType);
    options.LunarArcType = groupValue(OptionGroup::LunarArcType);
    options.DefaultHouseStar = groupValue(OptionGroup::DefaultHouseStar);
    // 3. The user-point rows: a "," inside a formula shows as ";" from now on. The
    //    show boxes stay as the user set them.
    for (QLineEdit* f : formulas.txtFormula) {
        const QString stored = shell::FormulaBoxStored(f->text());
        if (stored == f->text()) continue;
        // Without the blocker, the text change would tick the show box of a row the user had
        // hidden.
        QSignalBlocker block(f);
        f->setText(stored);
    }
    // Collected after the replacement above, so the saved texts match what the rows now show.
    const shell::UserPointRows rows = Rows();
    // 4. Stored, with the user points, in one write of the settings file, and read
    //    back: the running orbs are the stored ones plus 30.
    shell::SaveOptions(options, {{QStringLiteral("StringUserFormula"), shell::StringUserFormulaText(rows)},
                                 {QStringLiteral("IntUserFormula"), shell::IntUserFormulaText(rows)},
                                 {QStringLiteral("PositionUserFormula"), shell::PositionUserFormulaText(rows)}});
    shell::LoadOptions(options, context().session.state());
    // Loading turns the season adjustment on (as at every start); the box's choice
    // holds until the program ends.
    options.DefaultAdjustSeason = box("CheckDefaultAdjustSeason")->isChecked() ? 1 : 0;
    store::SetCheckPlanetaryEng(options.DefaultCheckPlanetaryEng == 1);
    // 5. The user points again from what was written, the cursor back to 0.
    options.UserPointCursor = 0;
    if (OptionWindowServices* services = services_) services->UserPointsReloaded();
    // 6. The main window's 22:30 box follows.
    if (OptionWindowServices* services = services_) services->SetMinAspectBox(box("chkMinAspect")->isChecked() ? 1 : 0);
    // Comes last, when the options, the user points and the main window's box already agree.
    context().session.applyOptions();
}

void frmOption::reset() {
    // No is the preset answer, and anything but Yes leaves the settings as they are.
    if (VelmarMessage(this, QMessageBox::Question,
                      QStringLiteral("ต้องการ Reset กลับไปใช้ค่าเริ่มต้นจากผู้พัฒนาโปรแกรม ?"),
                      QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    shell::SetDefaultOptions(context().session.options(), context().session.state());
    // Saved and then loaded so that the running values go through the same path as after OK.
    // ShowOptions reads the stored settings, so it has to follow the save.
    shell::SaveOptions(context().session.options());
    shell::LoadOptions(context().session.options(), context().session.state());
    ShowOptions();
    context().session.applyOptions();
}

void frmOption::cmdDefaultAtlas_Click() {
    // Stores the places of both rings as DefaultPlace_0 and DefaultPlace_1. This happens at once
    // and does not depend on OK.
    for (int ring = 0; ring < 2; ++ring) {
        std::array<QString, 9> fields;
        for (size_t f = 0; f < 9; ++f) fields[f] = context().session.state().ChartPlaceFields[size_t(ring)][f];
        shell::RegSetString(shell::OptionKey, QStringLiteral("DefaultPlace_%1").arg(ring),
                            shell::DefaultPlaceString(context().entry.RingPlacePosition(ring), fields));
    }
    VelmarMessage(this, QMessageBox::Information, QStringLiteral("บันทึกการตั้งค่าสถานที่เสร็จสิ้น"));
}

// ---------------------------------------------------------------- registry, fonts

void RegisterOptionToolWindow(ToolWindowRegistry& registry) {
    // Not among the windows a minimise hides or closes: it is left alone.
    registry.Register({shell::windows::frmOption, 1, OnMinimise::Stay, [](const ToolContext& context) { return new frmOption(context); }});
}

void ApplyFontSize(QWidget& main, int pointSize) {
    // A font's point size has to be above zero, so such a value leaves the panes as they are.
    if (pointSize <= 0) return;
    const char* names[] = {"txtResult", "txtDetail", "txtMidPoint", "txtDetailJorn",
                           "rtfHouse", "rtfTemp", "rtfText", "rtfTextSave"};
    for (const char* name : names) {
        // Searches the whole tree under the main window by object name; a pane that is not there
        // is skipped.
        QWidget* pane = main.findChild<QWidget*>(QLatin1String(name));
        if (!pane) continue;
        QFont font = pane->font();
        font.setPointSize(pointSize);
        pane->setFont(font);
        // The two editor classes share no base class that offers document(), so each is tried in
        // turn. Panes of other types get the widget font alone.
        if (auto* rich = qobject_cast<QTextEdit*>(pane)) rich->document()->setDefaultFont(font);
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(pane)) plain->document()->setDefaultFont(font);
    }
}

}  // namespace shellui
