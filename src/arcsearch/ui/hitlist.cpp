#include "arcsearch/ui/hitlist.h"

#include "arcsearch/pictures.h"
#include "listings/resultexport.h"
#include "listings/ui/listingcommands.h"
#include "shell/ui/divadudozu.h"
#include "shell/ui/saveexportdialog.h"
#include "shell/ui/wheelroles.h"
#include "shell/ui/windowhelpers.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>

#include <algorithm>

namespace arcsearchui {

namespace {

using arcsearch::HitRow;

// The toolkit's colour numbers are blue-green-red.
QColor ToolkitColour(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

int AlignmentOf(arcsearch::ColumnAlign a) {
    switch (a) {
    case arcsearch::ColumnAlign::Centre: return int(Qt::AlignCenter);
    case arcsearch::ColumnAlign::Right: return int(Qt::AlignRight | Qt::AlignVCenter);
    case arcsearch::ColumnAlign::Left: break;
    }
    return int(Qt::AlignLeft | Qt::AlignVCenter);
}

// A column per sub-item: column c shows position c (the list's column c + 1), sorted by
// the hit's typed key of that position.
shellui::RowColumns<HitRow> HitColumnsOf(std::span<const arcsearch::ListColumn> spec) {
    shellui::RowColumns<HitRow> columns(spec.size());
    for (size_t c = 0; c < spec.size(); ++c) {
        const int position = int(c);
        columns[c].header = QString::fromUtf16(spec[c].header);
        columns[c].align = AlignmentOf(spec[c].align);
        columns[c].text = [position](const HitRow& h) { return arcsearch::HitSubItemText(h, position); };
        columns[c].foreground = [position](const HitRow& h) -> QVariant {
            const int32_t colour = arcsearch::HitColour(h, position);
            return colour >= 0 ? QVariant(ToolkitColour(colour)) : QVariant();
        };
        columns[c].sortKind = position == 1 || position == 5 ? engine::SortKind::Number : engine::SortKind::Text;
        columns[c].sortKey = [position](const HitRow& h) { return arcsearch::HitSortKeyOf(h, position); };
    }
    return columns;
}

}  // namespace

ArcHitList::ArcHitList(const ArcWindowProfile& profile, const shellui::ToolContext& context, QWidget* window)
    : QObject(window), profile_(profile), context_(context) {
    list_ = new QTableView(window);
    list_->setObjectName(QStringLiteral("lvwFilter"));
    model_ = new HitModel(HitColumnsOf(profile.hitColumns), list_);
    list_->setModel(model_);
    shellui::SetUpGlyphList(list_);
    list_->setWordWrap(false);
    list_->horizontalHeader()->setSectionsClickable(true);
    for (size_t c = 0; c < profile.hitColumns.size(); ++c) {
        const int width = profile.hitColumns[c].widthTwips;
        model_->setColumnShown(int(c), width != 0);
        if (width == 0) list_->setColumnHidden(int(c), true);
        else list_->setColumnWidth(int(c), shellui::TwipsToPixels(width));
    }
    list_->hide();

    result_ = new QPlainTextEdit(window);
    result_->setObjectName(QStringLiteral("txtResult"));
    result_->setReadOnly(true);
    result_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont resultFont(QStringLiteral("Tahoma"));
    resultFont.setPointSize(std::max(1, context.session.options().FontSize));
    result_->setFont(resultFont);
    result_->hide();

    caption_ = new QLabel(window);
    caption_->setObjectName(QStringLiteral("lblArBrBv"));
    caption_->setFont(shellui::GlyphFont(9));

    connect(list_, &QTableView::clicked, this, [this](const QModelIndex& i) { ItemClick(i.row()); });
    connect(list_, &QTableView::doubleClicked, this, [this] { DblClick(); });
    connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int logical) { ColumnClick(logical + 1); });
    // The release reaches this filter before the view turns it into a click: the old
    // marks are hidden first and the clicked row's marks drawn after, so a click on a
    // row ends with that row's marks shown (and a click outside the rows clears them).
    list_->viewport()->installEventFilter(this);
}

ArcHitList::~ArcHitList() = default;

QTableView* ArcHitList::lvwFilter() const { return list_; }
QPlainTextEdit* ArcHitList::txtResult() const { return result_; }
QLabel* ArcHitList::lblArBrBv() const { return caption_; }
HitModel* ArcHitList::model() const { return model_; }

void ArcHitList::setLookups(arcsearch::HitLookups lookups) {
    lookups_ = std::move(lookups);
    lookupsSet_ = true;
}

void ArcHitList::setReportLookups(arcsearch::HitReportLookups lookups) {
    reportLookups_ = std::move(lookups);
    reportLookupsSet_ = true;
}

void ArcHitList::setArcRow(shell::ArcRowPick* arcRow) { arcRow_ = arcRow ? arcRow : &ownArcRow_; }
const shell::ArcRowPick& ArcHitList::ArcRow() const { return *arcRow_; }

void ArcHitList::ClearHits() { model_->setRows({}); }

void ArcHitList::ShowHits(std::vector<arcsearch::HitRow> hits, bool sortAfterSearch) {
    model_->setRows(std::move(hits));
    // The rows come in rising order of arc. A finished walk remembers "Arc"; a stopped
    // one keeps the remembered column, the list standing ascending by arc all the same.
    if (sortAfterSearch) sort_ = arcsearch::HitSortAfterSearch();
    else {
        sort_.position = 5;
        sort_.descending = false;
    }
    list_->scrollToTop();
}

const arcsearch::ChosenHit& ArcHitList::Chosen() const { return chosen_; }

void ArcHitList::ClearChosenDate() {
    chosen_.date = QDate();
    caption_->clear();
}

void ArcHitList::SendChosenDate() {
    if (!chosen_.date.isValid()) return;
    // The date alone: an empty time leaves the main window's time box as it is.
    Post(shell::TransitMoment{chosen_.date, QString()});
}

void ArcHitList::Post(const shell::TransitMoment& moment) {
    ArcWindowPick pick;
    pick.kind = profile_.pickKind;
    pick.moment = moment;
    switch (profile_.hitPick) {
    case HitPick::Factors:
        pick.A = chosen_.a;
        pick.B = chosen_.b;
        pick.C = chosen_.third.value_or(-1);
        break;
    case HitPick::Kind:
        // txtStar(2) holds the row's kind: the relation the main window shows.
        pick.A = chosen_.a;
        pick.B = chosen_.b;
        pick.relation = chosen_.third.value_or(0);
        break;
    case HitPick::RowFactors: {
        // The picture is read from the relation values, as the last click left them.
        const auto& f = arcRow_->ArcRowFactors;
        pick.A = f[0];
        pick.B = f[1];
        pick.C = f[2];
        pick.relation = f[4];
        break;
    }
    }
    // The main window applies the pick when it becomes active, then gives the focus back.
    context_.picks.Post(pick);
}

void ArcHitList::ItemClick(int row) {
    const std::vector<HitRow>& rows = model_->rows();
    if (row < 0 || row >= int(rows.size())) return;
    const HitRow& hit = rows[size_t(row)];
    chosen_ = profile_.chosenHit ? profile_.chosenHit(hit) : arcsearch::ChosenHitOf(hit);
    if (profile_.hitPick == HitPick::RowFactors) {
        // A hit without a date has no factors: the entries keep what they held.
        if (const std::optional<arcsearch::PictureFactors> f = arcsearch::PictureHitFactors(hit)) {
            auto& e = arcRow_->ArcRowFactors;
            e[0] = f->a;
            e[1] = f->b;
            e[2] = f->c;
            e[3] = f->p;
            e[4] = f->kind;
        }
    }
    if (profile_.marks) ShowMarks(profile_.marks(hit, context_.session.state()));
    caption_->setText(arcsearch::HitCaption(hit, *profile_.hitTexts));
    if (!lookupsSet_) setLookups(arcsearch::StoreHitLookups());
    result_->setPlainText(
        shellui::ForResultBox(arcsearch::HitMeaningText(hit, *profile_.hitTexts, lookups_)));
}

void ArcHitList::ShowMarks(const arcsearch::HitMarks& marks) {
    for (const arcsearch::GlyphCircle& c : marks.circles) context_.marks.HighlightGlyph(c.factor, c.ring, c.marker, false);
    for (const arcsearch::PictureLine& l : marks.lines) context_.marks.DrawPictureLine(l.line, l.from, l.to);
    if (marks.picturePoint) context_.marks.MarkPicturePoint(*marks.picturePoint, 2);
    if (!marks.aspectsOf) return;
    // The old figure goes and the new one starts at line 0 even when no ring takes part.
    context_.marks.HideAspectLines();
    context_.marks.ResetPlotCounter();
    for (int ring : {0, 1, 2})  // natal, transit, directed
        if (context_.readout.RingAspectsChosen(ring)) context_.marks.DrawWheelAspects(ring, 21, 2, *marks.aspectsOf);
}

void ArcHitList::DblClick() {
    // Date and the Sun's culmination together, or nothing at all.
    const std::optional<arcsearch::HitMoment> moment = arcsearch::HitMomentOf(chosen_, context_.session.state());
    if (!moment) return;
    Post(shell::TransitMoment{moment->date, moment->time});
}

void ArcHitList::ListHitsToPane() {
    if (!profile_.report) return;
    if (!context_.report.Available()) return;
    shellui::Hourglass wait;
    if (!reportLookupsSet_) setReportLookups(arcsearch::StoreHitReportLookups());
    const arcsearch::HitListing listing = arcsearch::ListHitsToText(model_->rows(), *profile_.report, reportLookups_);
    if (!listing.ok) {
        shellui::VelmarMessage(qobject_cast<QWidget*>(parent()), QMessageBox::Warning, arcsearch::kHitListingFailedText);
        return;
    }
    // One assignment: the pane redraws once; its font, page and focus stay.
    context_.report.ShowText(shellui::ForResultBox(listing.text));
}

void ArcHitList::ExportHits() {
    if (!profile_.report) return;
    shellui::SaveExportDialog(qobject_cast<QWidget*>(parent()), shellui::kExportDialogTitle,
                              [this](const QString& path) {
                                  const QString chartLine = listings::ExportChartLine(
                                      context_.entry.RingCaption(0), context_.entry.RingCaptionData(0));
                                  shellui::Hourglass wait;
                                  return arcsearch::ExportHitsCsv(path, chartLine, model_->rows(), *profile_.report,
                                                                  context_.session.state());
                              });
}

void ArcHitList::MouseUp() {
    switch (profile_.release) {
    case ReleaseClears::AllMarks:
        context_.marks.HideMarkers();
        context_.marks.HideAspectMarks();
        break;
    case ReleaseClears::CirclesAndLines: context_.marks.HideMarkers(); break;
    case ReleaseClears::AspectLines: context_.marks.HideAspectLines(); break;
    case ReleaseClears::Nothing: break;
    }
}

void ArcHitList::ColumnClick(int column) {
    if (column < 1 || column > int(profile_.hitColumns.size())) return;
    sort_ = arcsearch::ClickHitColumn(sort_, column);
    // Column c of the model shows position c, so the key's position is its column.
    model_->sortBy(sort_.position, sort_.descending);
}

bool ArcHitList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonRelease) MouseUp();
    return QObject::eventFilter(watched, event);
}

}  // namespace arcsearchui
