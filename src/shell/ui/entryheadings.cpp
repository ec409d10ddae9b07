#include "shell/ui/entryheadings.h"

#include "engine/chartring.h"
#include "shell/chartheadings.h"
#include "shell/ui/chartentrypanel.h"
#include "shell/ui/entrydates.h"
#include "shell/ui/steppingcontrols.h"
#include "shell/ui/windowhelpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace shellui {

namespace {

// A ring's data label: its lines (date, place, coordinates) wrapped to its width, at
// a word's end where one is, else anywhere (a long place name shows whole on further
// lines, never cut). The first line leaves room at its right for the sidereal marker
// standing over it while that is shown.
//
// Laying Thai text out (word breaking, shaping) is the costly part of the label, and
// the date step asks for its height several times a step: each line of the text is
// laid out once for its text and the width it has, kept with its shaped glyphs, and
// measured and drawn from that layout until one of them changes (a date step lays
// out the date line alone, the place and the coordinates stay as they were). The
// height alone needs no layout of a new line that surely fits its width: its width
// and height are read from its characters' own (each measured once for the font),
// and it is laid out when it is drawn; a label out of view lays nothing out.
class DataLinesLabel : public QLabel {
public:
    // Its own background: a new date repaints the label alone, not its row and the
    // panel under it.
    explicit DataLinesLabel(QWidget* parent) : QLabel(parent) {
        setWordWrap(true);
        setAutoFillBackground(true);
    }
    void SetMarker(const QWidget* marker) { marker_ = marker; }
    // Called (from the event loop) when drawing found a height the measure did not.
    void SetRefit(std::function<void()> refit) { refit_ = std::move(refit); }
    // The height the text needs at that width (an empty text: none).
    int LinesHeight(int width) const { return lines(width, false).height; }
    // Whether the lines last drawn left another room for the marker than the marker
    // takes now (its showing or hiding changes nothing else the label is told of).
    bool MarkerMoved() const { return drawnMarkerRoom_ >= 0 && drawnMarkerRoom_ != markerRoom(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        return std::max(minimumHeight(), LinesHeight(width - contentsMargins().left() - contentsMargins().right()));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const Lines& shown = lines(contentsRect().width(), true);
        drawnMarkerRoom_ = shown.markerRoom;
        if (shown.height == 0) return;
        QPainter painter(this);
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
        for (const Paragraph& paragraph : shown.paragraphs) paragraph.layout->draw(&painter, contentsRect().topLeft());
    }
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::FontChange) {
            lines_ = Lines{};
            glyphs_.clear();
        }
        QLabel::changeEvent(event);
    }

private:
    // One line of the text laid out: its first line `first` wide, the others `rest`;
    // not laid out yet (no layout), it takes one line `lineHeight` high, the `at`th.
    struct Paragraph {
        QString text;
        int first = 0;
        int rest = 0;
        std::unique_ptr<QTextLayout> layout;
        qreal lineHeight = 0;
        int at = 0;
    };
    // The text laid out at one width with one marker room, its lines one pitch apart,
    // and their height.
    struct Lines {
        bool laid = false;
        QString text;
        int width = 0;
        int markerRoom = 0;
        std::vector<Paragraph> paragraphs;
        qreal pitch = 0;
        int height = 0;
    };
    // A character's advance and the ascent and descent of the line it stands on alone.
    struct Glyph {
        qreal advance = 0;
        qreal ascent = 0;
        qreal descent = 0;
    };

    // The room the marker takes from the first line.
    int markerRoom() const {
        if (!marker_ || !parentWidget() || !marker_->isVisibleTo(parentWidget())) return 0;
        return marker_->width() + 4;
    }
    const Glyph& glyph(QChar c) const {
        if (auto it = glyphs_.constFind(c.unicode()); it != glyphs_.constEnd()) return *it;
        QTextLayout alone(QString(c), font());
        alone.beginLayout();
        QTextLine line = alone.createLine();
        line.setLineWidth(1e6);
        alone.endLayout();
        const Glyph measured{std::max(line.naturalTextWidth(), line.horizontalAdvance()), line.ascent(), line.descent()};
        return *glyphs_.insert(c.unicode(), measured);
    }
    // The height of the one line `text` takes at width `first`, when its characters'
    // advances leave room to spare there (a wide margin for kerning); else 0, and the
    // text is laid out to be measured. Marks, pairs of surrogates and controls are
    // always laid out.
    qreal oneLineHeight(const QString& text, int first) const {
        if (text.isEmpty()) return 0;
        qreal advance = 0, ascent = 0, descent = 0;
        for (QChar c : text) {
            if (c.isSurrogate() || c.isMark() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
                return 0;
            const Glyph& g = glyph(c);
            advance += g.advance;
            ascent = std::max(ascent, g.ascent);
            descent = std::max(descent, g.descent);
        }
        if (advance + std::max<qreal>(8, advance / 8) > first) return 0;
        return std::ceil(ascent + descent);
    }
    static QTextOption wrapping() {
        QTextOption option(Qt::AlignLeft);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        return option;
    }
    void layOut(Paragraph& paragraph) const {
        paragraph.layout = std::make_unique<QTextLayout>(paragraph.text, font());
        // The shaped glyphs kept for the paints (a layout frees them at its end).
        paragraph.layout->setCacheEnabled(true);
        paragraph.layout->setTextOption(wrapping());
        paragraph.layout->beginLayout();
        int n = 0;
        for (QTextLine line = paragraph.layout->createLine(); line.isValid(); line = paragraph.layout->createLine())
            line.setLineWidth(n++ == 0 ? paragraph.first : paragraph.rest);
        paragraph.layout->endLayout();
    }
    // The lines one pitch apart, the tallest line's (a Thai line with its marks), as a
    // label's lines are, and their height.
    void place() const {
        qreal pitch = QFontMetrics(font()).height();
        for (const Paragraph& paragraph : lines_.paragraphs) {
            if (!paragraph.layout) pitch = std::max(pitch, paragraph.lineHeight);
            else
                for (int n = 0; n < paragraph.layout->lineCount(); ++n)
                    pitch = std::max(pitch, paragraph.layout->lineAt(n).height());
        }
        int at = 0;
        for (Paragraph& paragraph : lines_.paragraphs) {
            paragraph.at = at;
            if (!paragraph.layout) {
                ++at;
                continue;
            }
            for (int n = 0; n < paragraph.layout->lineCount(); ++n)
                paragraph.layout->lineAt(n).setPosition(QPointF(0, at++ * pitch));
            // An empty line of the text keeps its place among the lines.
            if (paragraph.text.isEmpty() && paragraph.layout->lineCount() == 0) ++at;
        }
        lines_.pitch = pitch;
        lines_.height = int(std::ceil(at * pitch));
    }
    // The lines not laid out yet laid out for drawing. Should one take another height
    // than its characters said, the lines are placed again and the label's row fitted
    // to them.
    void layOutTheRest() const {
        bool measured = true;
        for (Paragraph& paragraph : lines_.paragraphs) {
            if (paragraph.layout) continue;
            layOut(paragraph);
            if (paragraph.layout->lineCount() == 1 && paragraph.layout->lineAt(0).height() == paragraph.lineHeight)
                paragraph.layout->lineAt(0).setPosition(QPointF(0, paragraph.at * lines_.pitch));
            else
                measured = false;
        }
        if (measured) return;
        const int height = lines_.height;
        place();
        if (lines_.height != height && refit_)
            QMetaObject::invokeMethod(const_cast<DataLinesLabel*>(this), refit_, Qt::QueuedConnection);
    }
    // The text laid out at `width` (all of it when it is to be drawn): the lines whose
    // text or width changed anew, the others kept.
    const Lines& lines(int width, bool drawn) const {
        const QString text = QLabel::text();
        const int room = markerRoom();
        if (!(lines_.laid && lines_.width == width && lines_.markerRoom == room && lines_.text == text)) {
            std::vector<Paragraph> before = std::move(lines_.paragraphs);
            lines_ = Lines{true, text, width, room, {}, 0, 0};
            QString shown = text;
            shown.remove(u'\r');
            if (width <= 0 || shown.trimmed().isEmpty()) return lines_;
            const QStringList parts = shown.split(u'\n');
            for (qsizetype i = 0; i < parts.size(); ++i) {
                const int first = std::max(1, i == 0 ? width - room : width), rest = std::max(1, width);
                const size_t k = size_t(i);
                if (k < before.size() && before[k].text == parts[i] && before[k].first == first &&
                    before[k].rest == rest) {
                    lines_.paragraphs.push_back(std::move(before[k]));
                    continue;
                }
                Paragraph paragraph{parts[i], first, rest, nullptr, 0, 0};
                paragraph.lineHeight = drawn ? 0 : oneLineHeight(parts[i], first);
                if (paragraph.lineHeight <= 0) layOut(paragraph);
                lines_.paragraphs.push_back(std::move(paragraph));
            }
            place();
        }
        if (drawn) layOutTheRest();
        return lines_;
    }

    const QWidget* marker_ = nullptr;
    std::function<void()> refit_;
    mutable Lines lines_;
    mutable QHash<char16_t, Glyph> glyphs_;
    mutable int drawnMarkerRoom_ = -1;
};

const QString kTransitTitle = QStringLiteral("ดวงจร");
// The height a data label keeps whatever it shows (a property of the label).
constexpr const char* kReservedHeight = "velmarReservedHeight";
const QString kRadixTitle = QStringLiteral("ดวงกำเนิด");
const char16_t* const kGenderNames[3] = {u"เพศหญิง", u"เพศชาย", u"ไม่ระบุเพศ"};
const char16_t* const kGenderMarks[3] = {u"\u2640", u"\u2642", u"\u26b2"};
}  // namespace

EntryHeadings::EntryHeadings(ChartEntryPanel& panel, engine::ChartState& state, engine::ChartView& view)
    : QObject(&panel), panel_(panel), state_(state), view_(view) {
    setObjectName(QStringLiteral("EntryHeadings"));
}

// ---------------------------------------------------------------- layout

void EntryHeadings::BuildPersonFields(QGridLayout* grid) {
    QWidget* panel = &panel_;
    panel_.txtName = new QLineEdit(panel);
    panel_.txtName->setObjectName(QStringLiteral("txtName"));
    panel_.txtPersonID = new QLineEdit(panel);
    panel_.txtPersonID->setObjectName(QStringLiteral("txtPersonID"));
    panel_.txtPersonID->hide();
    panel_.txtJornID = new QLineEdit(panel);
    panel_.txtJornID->setObjectName(QStringLiteral("txtJornID"));
    panel_.txtJornID->hide();
    panel_.txtNoteView = new QLineEdit(panel);
    panel_.txtNoteView->setObjectName(QStringLiteral("txtNoteView"));
    panel_.cboCategory = new QComboBox(panel);
    panel_.cboCategory->setObjectName(QStringLiteral("cboCategory"));
    panel_.cboCategory->installEventFilter(this);
    panel_.imgGender = new QToolButton(panel);
    panel_.imgGender->setObjectName(QStringLiteral("imgGender"));
    connect(panel_.imgGender, &QToolButton::clicked, this, &EntryHeadings::imgGender_Click);
    for (int i = 0; i < 7; ++i) {
        panel_.lblPersession[size_t(i)] = new QLabel(panel);
        panel_.lblPersession[size_t(i)]->setObjectName(Indexed("lblPersession", i));
        panel_.lblPersession[size_t(i)]->installEventFilter(this);
        if (i != 6) panel_.lblPersession[size_t(i)]->hide();
    }
    panel_.lblPersession[6]->setText(QStringLiteral("ชื่อ"));
    panel_.lblPersession[6]->setCursor(Qt::PointingHandCursor);
    panel_.imgGender->setCursor(Qt::PointingHandCursor);

    grid->addWidget(panel_.lblPersession[6], 0, 0);
    grid->addWidget(panel_.txtName, 0, 1, 1, 2);
    grid->addWidget(panel_.imgGender, 0, 3);
    grid->addWidget(panel_.cboCategory, 1, 1, 1, 2);
}

void EntryHeadings::BuildRingHeading(QGridLayout* grid, int r, int base) {
    QWidget* panel = &panel_;
    panel_.lblShow[size_t(r)] = new QLabel(panel);
    panel_.lblShow[size_t(r)]->setObjectName(Indexed("lblShow", r));
    panel_.lblShowData[size_t(r)] = new DataLinesLabel(panel);
    panel_.lblShowData[size_t(r)]->setObjectName(Indexed("lblShowData", r));
    // The heading and the step labels share one cell: no spacing between them.
    auto* headingCell = new QWidget(panel);
    auto* headingRows = new QVBoxLayout(headingCell);
    headingRows->setContentsMargins(0, 0, 0, 0);
    headingRows->setSpacing(0);
    panel_.lblShow[size_t(r)]->setParent(headingCell);
    headingRows->addWidget(panel_.lblShow[size_t(r)]);
    headingRows->addWidget(panel_.stepping_->StepRow(r));
    grid->addWidget(headingCell, base, 0, 1, 4);
    panel_.lblShow[size_t(r)]->installEventFilter(this);
    panel_.lblShow[size_t(r)]->setCursor(Qt::PointingHandCursor);
    // The transit headings come and go with the transit ring; their rows stay
    // reserved so that the controls below (the transit box among them) keep
    // their places under the mouse.
    for (QLabel* heading : {panel_.lblShow[size_t(r)], panel_.lblShowData[size_t(r)]}) {
        QSizePolicy policy = heading->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        heading->setSizePolicy(policy);
    }
    // Room for what they show: a title, and the date, place and coordinates lines.
    const auto reserve = [](QLabel* label, const QString& sample) {
        label->setText(sample);
        label->setMinimumHeight(label->sizeHint().height());
        label->clear();
    };
    reserve(panel_.lblShow[size_t(r)], kTransitTitle);
    reserve(panel_.lblShowData[size_t(r)], QStringLiteral("อา 13/12/2569 08:56:04\nกรุงเทพมหานคร\n13N45,100E30,7"));
    panel_.lblShowData[size_t(r)]->setProperty(kReservedHeight, panel_.lblShowData[size_t(r)]->minimumHeight());
}

void EntryHeadings::PlaceDataRow(QGridLayout* grid, int r, int base) {
    const int t = r + 2;
    grid->addWidget(panel_.lblPersession[size_t(t)], base + 5, 0, 1, 4);
    // The data label takes the whole row; the sidereal marker stands over the right
    // end of its first line (the date, the shortest), which leaves it that room, so
    // that the place and the coordinates keep the row's whole width and a long place
    // name wraps onto further lines rather than being cut.
    auto* dataCell = new QWidget(&panel_);
    dataCell->setObjectName(Indexed("DataRow", r));
    auto* dataRow = new QGridLayout(dataCell);
    dataRow->setContentsMargins(0, 0, 0, 0);
    auto* data = static_cast<DataLinesLabel*>(panel_.lblShowData[size_t(r)]);
    data->setParent(dataCell);
    dataRow->addWidget(data, 0, 0);
    QLabel* sidereal = panel_.lblPersession[size_t(r)];
    sidereal->setParent(dataCell);
    sidereal->hide();
    // As wide as its longest text: a new ayanamsa each step lays nothing out again.
    sidereal->setFixedSize(sidereal->fontMetrics().horizontalAdvance(QStringLiteral("Lahiri 000:00:00")) + 4,
                           sidereal->fontMetrics().height());
    dataRow->addWidget(sidereal, 0, 0, Qt::AlignRight | Qt::AlignTop);
    sidereal->raise();
    data->SetMarker(sidereal);
    data->SetRefit([this, r] { fitDataRow(r); });
    grid->addWidget(dataCell, base + 5, 0, 1, 4);
    panel_.lblShowData[size_t(r)]->installEventFilter(this);
    panel_.lblShowData[size_t(r)]->setMouseTracking(true);
}

// ---------------------------------------------------------------- handlers

bool EntryHeadings::cboCategory_KeyPress(QChar ch) {
    if (ch.unicode() != 13) return true;
    panel_.entryDates_->DTPicker_Click(0);
    return false;
}

void EntryHeadings::cboCategory_LostFocus() { panel_.PreviousChart.Category = panel_.cboCategory->currentIndex(); }

void EntryHeadings::showGender() {
    const int g = panel_.CurrentGender >= 0 && panel_.CurrentGender <= 2 ? panel_.CurrentGender : 2;
    panel_.imgGender->setText(QString::fromUtf16(kGenderMarks[g]));
    panel_.imgGender->setToolTip(QString::fromUtf16(kGenderNames[g]));
}

void EntryHeadings::imgGender_Click() {
    panel_.CurrentGender = (panel_.CurrentGender + 1) % 3;
    showGender();
}

void EntryHeadings::lblPersession_Click(int index) {
    if (index == 6) {
        if (VelmarMessage(&panel_, QMessageBox::Information, QStringLiteral("ต้องการบันทึก Session ข้อมูลดวงชะตานี้หรือไม่ ?"),
                          QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
            if (panel_.host_) panel_.host_->SaveSession();
    } else if (QLabel* label = index <= 5 ? panel_.lblPersession.at(index) : nullptr) {
        label->hide();
    }
}

void EntryHeadings::lblShow_MouseDown(int index, Qt::MouseButton button) {
    QLabel* heading = panel_.lblShow.at(index);
    if (!heading) return;
    if (button == Qt::LeftButton) {
        if (panel_.host_) panel_.host_->LoadRingSession(index);
    } else if (button == Qt::RightButton) {
        if (!heading->text().trimmed().isEmpty())
            heading->setText(QString(37, u' '));
        else if (index == 0)
            heading->setText(panel_.txtName->text().isEmpty() ? kRadixTitle : panel_.txtName->text());
        else
            heading->setText(panel_.txtNoteView->text().isEmpty() ? kTransitTitle : panel_.txtNoteView->text());
    }
}

QString EntryHeadings::ChartDataText(int ring) const {
    shell::ChartDataPlace place;
    const int position = panel_.cboPlace[size_t(ring)]->currentIndex();
    place.handTyped = position > engine::kBuiltInPlaceLast;
    if (place.handTyped) {
        place.fields = state_.ChartPlaceFields[size_t(ring)];
    } else if (position + 1 >= 1 && size_t(position + 1) < view_.PlaceTable.size()) {
        const engine::PlaceRow& row = view_.PlaceTable[size_t(position + 1)];
        place.name = panel_.cboPlace[size_t(ring)]->currentText();
        place.latText = row.LatText;
        place.longText = row.LongText;
        place.zoneText = row.TimeZoneText;
    }
    return shell::ChartDataText(panel_.pickerDate(ring), panel_.txtTime[size_t(ring)]->text(), place);
}

void EntryHeadings::lblShowData_DblClick(int ring) {
    QLabel* label = panel_.lblShowData.at(ring);
    if (!label) return;
    if (label->text().trimmed().isEmpty())
        label->setText(ChartDataText(ring));
    else
        label->setText(QString(54, u' '));
    fitDataRow(ring);
}

void EntryHeadings::lblShowData_MouseDown(int ring, Qt::MouseButton button) {
    QLabel* label = panel_.lblShowData.at(ring);
    if (!label || button != Qt::RightButton) return;
    if (label->text().trimmed().isEmpty()) {
        label->setText(ChartDataText(ring));
        if (state_.Persession == 1) panel_.lblPersession[size_t(ring)]->show();
    } else {
        label->setText(QString(56, u' '));
        panel_.lblPersession[size_t(ring)]->hide();
    }
    fitDataRow(ring);
}

void EntryHeadings::lblShowData_Click(int ring) {
    if (!panel_.lblShowData.at(ring)) return;
    if (panel_.host_) panel_.host_->HideWheelMarks();
    panel_.SliderDay->setFocus();
}

// Once the panel has settled, the data label keeps a fixed size (a step lays nothing
// out again): the row's width, and the height of the lines its text needs there (never
// less than the three lines it was given), so that only a text that needs another line
// (a long place name) or gives one back lays the panel out again.
void EntryHeadings::fitDataRow(int ring) {
    auto* data = static_cast<DataLinesLabel*>(panel_.lblShowData.at(ring));
    QWidget* cell = data ? data->parentWidget() : nullptr;
    if (!cell || data->minimumWidth() != data->maximumWidth() || cell->width() <= 0) return;
    const int room = cell->contentsRect().width();
    if (room <= 0) return;
    if (room != data->width()) data->setFixedWidth(room);
    // The lines' height is read from the label's kept layout; the reserved height (a
    // property looked up by name) only when the height would change.
    const int need = data->LinesHeight(data->contentsRect().width());
    if (need != data->height()) {
        const int height = std::max(data->property(kReservedHeight).toInt(), need);
        if (height != data->height()) data->setFixedHeight(height);
    }
    // Drawn again when the marker came or went (the first line leaves it room only
    // while it shows); a new text or size repaints the label by itself.
    if (data->MarkerMoved()) data->update();
}

// ---------------------------------------------------------------- events

bool EntryHeadings::eventFilter(QObject* watched, QEvent* event) {
    if (!panel_.built_) return QObject::eventFilter(watched, event);
    for (int r = 0; r < 2; ++r) {
        if (watched != panel_.lblShowData[size_t(r)]) continue;
        switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            lblShowData_DblClick(r);
            return true;
        case QEvent::MouseButtonPress:
            lblShowData_MouseDown(r, static_cast<QMouseEvent*>(event)->button());
            return true;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) lblShowData_Click(r);
            return true;
        case QEvent::MouseMove:
            if (r == 0 && panel_.host_) panel_.host_->HideWheelMarks();
            panel_.lblShowData[size_t(r)]->setCursor(Qt::CrossCursor);
            return false;
        default:
            return false;
        }
    }
    for (int r = 0; r < 2; ++r)
        if (watched == panel_.lblShow[size_t(r)] && event->type() == QEvent::MouseButtonPress) {
            lblShow_MouseDown(r, static_cast<QMouseEvent*>(event)->button());
            return true;
        }
    for (int r = 0; r < 2; ++r)
        if (watched == panel_.lblPersession[size_t(r)] &&
            (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
            fitDataRow(r);
    for (int i = 0; i < 7; ++i)
        if (watched == panel_.lblPersession[size_t(i)] && event->type() == QEvent::MouseButtonPress) {
            lblPersession_Click(i);
            return true;
        }
    if (watched == panel_.cboCategory) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return)
            return !cboCategory_KeyPress(QChar(13));
        if (event->type() == QEvent::FocusOut) cboCategory_LostFocus();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace shellui
