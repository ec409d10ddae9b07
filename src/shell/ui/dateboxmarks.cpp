/*
 * Keeps the marks as Qt dynamic properties on the widget itself, so code holding only a QObject
 * can ask for them.
 */
#include "shell/ui/dateboxmarks.h"

#include <QVariant>
#include <QWidget>

namespace shellui {

namespace {
constexpr const char* kDateBoxProperty = "velmarDateBox";
constexpr const char* kTimeBoxProperty = "velmarTimeBox";
}  // namespace

void MarkDateBox(QWidget* box, DateBoxKind kind) {
    if (box) box->setProperty(kDateBoxProperty, int(kind));
}

std::optional<DateBoxKind> DateBoxKindOf(const QObject* box) {
    const QVariant v = box ? box->property(kDateBoxProperty) : QVariant();
    // An unset property reads as an invalid QVariant, which keeps an unmarked box apart from
    // PickerRow, whose value is 0.
    if (!v.isValid()) return std::nullopt;
    return DateBoxKind(v.toInt());
}

void MarkTimeBox(QWidget* box) {
    if (box) box->setProperty(kTimeBoxProperty, true);
}

bool IsTimeBox(const QObject* box) { return box && box->property(kTimeBoxProperty).toBool(); }

}  // namespace shellui
