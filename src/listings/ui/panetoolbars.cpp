/*
 * Builds the formatting and insert toolbars over a rich-text pane and carries out their keys on
 * that pane. Button clicks arrive as key strings in two dispatch methods, while caret and
 * selection changes flow back the other way and refresh the buttons and font boxes. Inserted
 * listings go through AppendToPane, and the browser key writes the pane's plain text to a page and
 * opens it. The pair of toolbar objects must be a part of the window before they are built, and
 * building runs again when the wheel has started, for a pane that did not exist earlier.
 */
#include "listings/ui/panetoolbars.h"
#include "shell/ui/mainmenus.h"
#include "shell/ui/modmain.h"
#include "shell/ui/fontcombos.h"

#include "listings/htmlpage.h"
#include "listings/panetools.h"
#include "listings/ui/listingcommands.h"
#include "listings/ui/panerender.h"
#include "platform/datafolder.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/fileopening.h"
#include "shell/ui/dialogs.h"
#include "shell/ui/windowhelpers.h"
#include "wheel/ui/formulabar.h"

#include <QAction>
#include <QActionGroup>
#include <QBoxLayout>
#include <QComboBox>
#include <QFontComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextEdit>
#include <QToolBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <QUrl>

namespace listingsui {

namespace {

// A key, its tip, and the face its button shows when that is not the key itself: the
// pane's column holds the whole toolbar in one row (shellui::KeepToolbarButtonsInSight)
// with the attribute keys as a styled letter, the alignments as an arrow.
struct Key {
    const char* key;
    const char16_t* tip;
    const char16_t* face = nullptr;
};

// An entry with a null key becomes a separator. The key string is also the index into buttons and
// the value tbToolBar_ButtonClick compares, so a renamed key has to change in those places too.
const Key kFormatKeys[] = {
    {"Select All", u"ก๊อปปี้ข้อความทั้งหมด"}, {"Cut", u"ตัดข้อมูล"}, {"Copy", u"สำเนาข้อมูล"},
    {"Paste", u"แปะข้อมูล"}, {nullptr, nullptr}, {"Bold", u"ตัวหนา", u"B"}, {"Italic", u"ตัวเอียง", u"I"},
    {"Underline", u"ขีดเส้นใต้", u"U"}, {nullptr, nullptr}, {"Align Left", u"ชิดซ้าย", u"\u21E4"},
    {"Align Center", u"กึ่งกลาง", u"\u2194"}, {"Align Right", u"ชิดขวา", u"\u21E5"}, {nullptr, nullptr},
    {"Format Font", u"เลือกตัวอักษร", u"Font"},
};

struct InsertKey {
    // The tips are indexed by pane, and a null tip means that pane gets no such button: Browser
    // exists for index 0 alone.
    const char* key;
    const char16_t* tip[2];
};
const InsertKey kInsertKeys[] = {
    {"Radix", {u"พิมพ์ข้อมูลวันเดือนปี กำเนิด", u"พิมพ์ข้อมูลดวงกำเนิด"}},
    {"Transit", {u"พิมพ์ข้อมูลวันเดือนปี จร", u"พิมพ์ข้อมูลดวงจร"}},
    {"SolarArc", {u"พิมพ์ค่าโค้งสุริยยาตร์", u"ค่าโค้งสุริยาตร์"}},
    {"Ruler", {u"ขีดเส้นใต้", u"ขีดเส้น"}},
    {"Browser", {u"Open Browser", nullptr}},
};

// The toolkit's colour number (blue-green-red).
int ColourNumber(const QColor& c) { return c.red() + c.green() * 256 + c.blue() * 65536; }

}  // namespace

// The pane is the QObject parent, so this object is destroyed with it and the QPointer in
// PaneToolbarPair turns null.
PaneToolbars::PaneToolbars(shellui::divAdudozu& main, QTextEdit& pane, int index)
    : QObject(&pane), main_(main), pane_(pane), index_(index) {
    QWidget* host = pane.parentWidget();
    tbToolBar = new QToolBar(host);
    tbToolBar->setObjectName(index == 0 ? QStringLiteral("tbToolBar") : QStringLiteral("tbToolBarSave"));
    const QString nameId = index == 0 ? QStringLiteral("cmbFontName") : QStringLiteral("cmbFontNameSave");
    const QString sizeId = index == 0 ? QStringLiteral("cmbFontSize") : QStringLiteral("cmbFontSizeSave");
    // The window's font boxes over its panes (made here when the panes came later than
    // the window's own call).
    shellui::AttachFontCombos(main, main.session().options().FontSize);
    cmbFontName = main.findChild<QComboBox*>(nameId);
    cmbFontSize = main.findChild<QComboBox*>(sizeId);
    // If either box is missing, both are made here, so the two pointers are set from this point
    // on. SelChange dereferences them without a check.
    if (!cmbFontName || !cmbFontSize) {
        auto* name = new QFontComboBox(tbToolBar);
        name->setObjectName(nameId);
        auto* size = new QComboBox(tbToolBar);
        size->setObjectName(sizeId);
        size->setEditable(true);
        // The pane's column keeps its width: the boxes ask for little.
        name->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        name->setMinimumContentsLength(6);
        size->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        size->setMinimumContentsLength(2);
        for (int s : {8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36}) size->addItem(QString::number(s));
        tbToolBar->addWidget(name);
        tbToolBar->addWidget(size);
        cmbFontName = name;
        cmbFontSize = size;
    }
    PicColor = new QToolButton(tbToolBar);
    PicColor->setObjectName(index == 0 ? QStringLiteral("PicColor") : QStringLiteral("PicColorSave"));
    PicColor->setAutoFillBackground(true);
    tbToolBar->addWidget(PicColor);
    connect(PicColor, &QToolButton::clicked, this, &PaneToolbars::PicColor_Click);
    // The three alignments are one choice: the selection mirror presses the one its
    // paragraph has, and pressing the one pressed keeps it.
    auto* alignments = new QActionGroup(tbToolBar);
    alignments->setExclusive(true);
    for (const Key& k : kFormatKeys) {
        if (!k.key) {
            tbToolBar->addSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(k.key);
        // The note pane gets its save button just before Format Font, which is still added below.
        if (index == 1 && key == QStringLiteral("Format Font")) {
            QAction* save = tbToolBar->addAction(QStringLiteral("SaveData"));
            save->setToolTip(QStringLiteral("Save Data"));
            save->setIconText(QStringLiteral("Save"));   // a short face: the pane's column is narrow
            save->setObjectName(QStringLiteral("tbToolBarSave(14)"));   // the person panel stores the note
            save->setEnabled(false);
            buttons[QStringLiteral("SaveData")] = save;
            // A changed note can be stored only into a loaded person's record.
            connect(&pane, &QTextEdit::textChanged, save, [this, save] {
                // The ID is read when the text changes, not when a person is loaded. Text that is
                // no number converts to 0, so "12" enables the button while "" or "abc" disables
                // it.
                const QLineEdit* id = main_.panel().txtPersonID;
                save->setEnabled(id && id->text().trimmed().toInt() > 0);
            });
            // The note goes into the loaded person's record (the person panel's command).
            connect(save, &QAction::triggered, this, [this] {
                // The command is looked up at the click, and nothing happens when it is not
                // registered or has no run function.
                if (const shellui::MenuCommandSpec* c = shellui::MenuCommands().Find(shell::commands::kUpdateDataDetail);
                    c && c->run)
                    c->run(main_);
            });
        }
        QAction* a = tbToolBar->addAction(key);
        a->setToolTip(QString::fromUtf16(k.tip));
        if (k.face) {
            a->setIconText(QString::fromUtf16(k.face));
            // The letter style goes on the button widget, which exists only after addAction. The
            // action's own text stays the full key.
            if (QWidget* face = tbToolBar->widgetForAction(a)) {
                QFont f = face->font();
                f.setBold(key == QStringLiteral("Bold"));
                f.setItalic(key == QStringLiteral("Italic"));
                f.setUnderline(key == QStringLiteral("Underline"));
                face->setFont(f);
            }
        }
        if (key == QStringLiteral("Bold") || key == QStringLiteral("Italic") || key == QStringLiteral("Underline") ||
            key.startsWith(QStringLiteral("Align")))
            a->setCheckable(true);
        if (key.startsWith(QStringLiteral("Align"))) alignments->addAction(a);
        // A pane the user cannot type in takes nothing cut out or pasted in.
        if ((key == QStringLiteral("Cut") || key == QStringLiteral("Paste")) && pane.isReadOnly()) a->setEnabled(false);
        buttons[key] = a;
        // The key is captured by value, since the local string is gone by the time the button is
        // clicked.
        connect(a, &QAction::triggered, this, [this, key] { tbToolBar_ButtonClick(key); });
    }

    tbrTool = new QToolBar(host);
    tbrTool->setObjectName(QStringLiteral("tbrTool(%1)").arg(index));
    for (const InsertKey& k : kInsertKeys) {
        if (!k.tip[index]) continue;
        const QString key = QString::fromLatin1(k.key);
        QAction* a = tbrTool->addAction(key);
        a->setToolTip(QString::fromUtf16(k.tip[index]));
        insertButtons[key] = a;
        connect(a, &QAction::triggered, this, [this, key] { tbrTool_ButtonClick(key); });
    }

    // With an ignored horizontal size hint the toolbars cannot force the pane's column to become
    // wider.
    tbToolBar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    tbrTool->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    if (auto* box = qobject_cast<QBoxLayout*>(host ? host->layout() : nullptr)) {
        // Both bars are inserted at the same index, the later one ending on top. With the pane at
        // 2, tbrTool takes 2, then tbToolBar takes 2 and pushes tbrTool to 3 and the pane to 4. A
        // pane not directly in the layout gives -1, and the bars go to the top.
        const int at = box->indexOf(&pane);
        box->insertWidget(at < 0 ? 0 : at, tbrTool);
        box->insertWidget(at < 0 ? 0 : at, tbToolBar);
    }
    // Both signals are needed: a moving caret can change the format without a selection, and a
    // selection can change while the caret stays put.
    connect(&pane, &QTextEdit::cursorPositionChanged, this, &PaneToolbars::SelChange);
    connect(&pane, &QTextEdit::selectionChanged, this, &PaneToolbars::SelChange);
    pane.installEventFilter(this);

    askColour = [this](const QColor& start) { return shellui::AskColour(pane_.window(), start); };
    askFont = [this](QFont& font) { return shellui::AskFont(pane_.window(), font); };
}

void PaneToolbars::copySelection() {
    pane_.copy();
    // After copying, the caret collapses to the end of the selection: 10 to 25 becomes a caret at
    // 25. A later insert then lands behind the copied text, whereas AppendToPane would replace a
    // selection still standing.
    QTextCursor c = pane_.textCursor();
    c.setPosition(c.selectionEnd());
    pane_.setTextCursor(c);
    pane_.setFocus();
}

void PaneToolbars::tbToolBar_ButtonClick(const QString& key) {
    if (key == QStringLiteral("Select All")) {
        // Unlike the Copy key, this leaves the text selected, so the next insert or paste replaces
        // the whole content.
        pane_.selectAll();
        pane_.copy();
        pane_.setFocus();
    } else if (key == QStringLiteral("Cut")) {
        pane_.cut();
    } else if (key == QStringLiteral("Copy")) {
        copySelection();
    } else if (key == QStringLiteral("Paste")) {
        pane_.paste();
    } else if (key == QStringLiteral("Bold") || key == QStringLiteral("Italic") || key == QStringLiteral("Underline")) {
        QTextCursor c = pane_.textCursor();
        // The format at the caret decides the direction for the whole selection, so a partly bold
        // one becomes uniform. Only the toggled property is set in f, and merging therefore keeps
        // font, size and colour.
        const QTextCharFormat now = c.charFormat();
        QTextCharFormat f;
        // Weights above Normal count as bold, as in SelChange, so a demi-bold text is turned back
        // to Normal.
        if (key == QStringLiteral("Bold")) f.setFontWeight(now.fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold);
        if (key == QStringLiteral("Italic")) f.setFontItalic(!now.fontItalic());
        if (key == QStringLiteral("Underline")) f.setFontUnderline(!now.fontUnderline());
        c.mergeCharFormat(f);
        pane_.mergeCurrentCharFormat(f);
        // A format change need not move the caret, so no signal can be relied on to refresh the
        // buttons.
        SelChange();
    } else if (key.startsWith(QStringLiteral("Align"))) {
        const Qt::Alignment a = key == QStringLiteral("Align Left")     ? Qt::AlignLeft
                                : key == QStringLiteral("Align Center") ? Qt::AlignHCenter
                                                                        : Qt::AlignRight;
        pane_.setAlignment(a);
        SelChange();
    } else if (key == QStringLiteral("Format Font")) {
        QFont font = pane_.currentFont();
        // A cancelled dialog returns before anything is merged, leaving the pane as it was.
        if (!askFont || !askFont(font)) return;
        QTextCharFormat f;
        f.setFont(font);
        pane_.mergeCurrentCharFormat(f);
        SelChange();
        pane_.setFocus();
    }
}

void PaneToolbars::tbrTool_ButtonClick(const QString& key) {
    const engine::ChartView& v = main_.view();
    if (key == QStringLiteral("Browser")) {
        // Blank text still counts as content here, while the insert keys below trim first: a pane
        // holding just spaces can be opened in the browser but is empty for PaneInsert.
        if (pane_.toPlainText().isEmpty()) return;
        const QString folder = platform::DataFolder();
        QString why;
        // The page has to be written before it is opened. On failure the user sees the reason and
        // the path, and the return keeps an older page from being opened in its place.
        if (!listings::WriteHtmlFile(folder, listings::PanePage(pane_.toPlainText()), platform::OwnFile::PaneHtmlPage, &why)) {
            shellui::VelmarMessage(&main_, QMessageBox::Critical,
                                   listings::PageNotWrittenText(listings::HtmlPagePath(folder, platform::OwnFile::PaneHtmlPage), why));
            return;
        }
        shellui::OpenWrittenFile(&main_, listings::HtmlPagePath(folder, platform::OwnFile::PaneHtmlPage));
        return;
    }
    // The headlines are read from the view at the click, so an insert shows the chart as it stands
    // at that moment.
    listings::PaneHeadlines h{v.lblShow[0], v.lblShowData[0], v.lblShow[1], v.lblShowData[1], v.lblSolarArc};
    const listings::Document d = listings::PaneInsert(key, h, !pane_.toPlainText().trimmed().isEmpty());
    // An empty document must not reach AppendToPane, which would still delete the selected text.
    if (!d.empty()) AppendToPane(&pane_, d);
}

void PaneToolbars::PicColor_Click() {
    if (!askColour) return;
    const QColor chosen = askColour(pane_.textColor());
    if (!chosen.isValid()) return;
    pane_.setTextColor(chosen);
    // The swatch shows the colour last chosen here. SelChange does not update it when the caret
    // moves to text of another colour.
    QPalette p = PicColor->palette();
    p.setColor(QPalette::Button, chosen);
    PicColor->setPalette(p);
    // The report pane's choice is also shown in the formula bar as a number: red 255, green 128,
    // blue 0 gives 255 + 128 * 256 = 33023.
    if (index_ == 0)
        if (wheel::FormulaBar* bar = main_.part<wheel::FormulaBar>()) bar->SetResultText(QString::number(ColourNumber(chosen)));
    pane_.setFocus();
}

void PaneToolbars::SelChange() {
    // Setting a button's checked state emits toggled but not triggered, so this refresh does not
    // run the key handlers again.
    const QTextCharFormat f = pane_.currentCharFormat();
    auto set = [this](const char* key, bool on) {
        auto it = buttons.find(QString::fromLatin1(key));
        if (it != buttons.end()) it->second->setChecked(on);
    };
    set("Bold", f.fontWeight() > QFont::Normal);
    set("Italic", f.fontItalic());
    set("Underline", f.fontUnderline());
    const Qt::Alignment a = pane_.alignment();
    set("Align Left", a.testFlag(Qt::AlignLeft) || a.testFlag(Qt::AlignLeading));
    set("Align Center", a.testFlag(Qt::AlignHCenter));
    set("Align Right", a.testFlag(Qt::AlignRight) || a.testFlag(Qt::AlignTrailing));
    const QFont font = pane_.currentFont();
    {
        // Signals are blocked while the boxes follow the caret, or showing a font would look like
        // the user choosing one.
        const QSignalBlocker blockName(cmbFontName), blockSize(cmbFontSize);
        if (auto* fonts = qobject_cast<QFontComboBox*>(cmbFontName)) {
            fonts->setCurrentFont(font);
        } else if (const int at = cmbFontName->findText(font.family()); at >= 0) {
            cmbFontName->setCurrentIndex(at);
        }
        // The size is rounded for display alone: 10.5 points shows as 11 and the text keeps 10.5.
        // An editable box takes sizes missing from its list, while a fixed one stays unchanged for
        // them.
        const QString size = QString::number(qRound(font.pointSizeF()));
        if (cmbFontSize->isEditable()) cmbFontSize->setEditText(size);
        else if (const int at = cmbFontSize->findText(size); at >= 0) cmbFontSize->setCurrentIndex(at);
    }
}

bool PaneToolbars::eventFilter(QObject* watched, QEvent* event) {
    // On the report pane the copy shortcut takes the same path as the Copy key, including the
    // collapsed selection. Returning true keeps QTextEdit from handling the key as well. The note
    // pane keeps the editor's own shortcut.
    if (watched == &pane_ && event->type() == QEvent::KeyPress && index_ == 0) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy)) {
            copySelection();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

namespace {
void BuildPaneToolbars(shellui::divAdudozu& main) {
    PaneToolbarPair* pair = main.part<listingsui::PaneToolbarPair>();
    if (!pair) return;
    auto& panes = pair->panes;
    // Filled slots are skipped, so repeated calls do not stack a second set of toolbars on a pane.
    if (!panes[0])
        if (QTextEdit* report = ReportPane(main)) panes[0] = new PaneToolbars(main, *report, 0);
    if (!panes[1])
        if (auto* note = main.findChild<QTextEdit*>(QStringLiteral("rtfTextSave"))) panes[1] = new PaneToolbars(main, *note, 1);
}
}  // namespace

void AttachPaneToolbars(shellui::divAdudozu& main) {
    // A second call stops here, which also keeps the wheelStarted connection from being made
    // twice.
    if (main.findPart<listingsui::PaneToolbarPair>()) return;
    // The pair has to be added first, because BuildPaneToolbars fetches it from the window and
    // does nothing without it.
    main.addPart(new PaneToolbarPair(&main));
    // The report pane is built with the wheel's start-up, after the window's frame.
    BuildPaneToolbars(main);
    QObject::connect(&main, &shellui::divAdudozu::wheelStarted, &main, [&main] {
        BuildPaneToolbars(main);
    });
}

}  // namespace listingsui
