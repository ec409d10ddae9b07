#pragma once
// The main window over a known chart (birth 17 May 1990, 12:00, Bangkok; transit
// 4 March 2021, 10:00), so that every ring shows, and the mouse on its picture:
// a point on a glyph or on another control of the picture, presses and drags.
#include "shell/ui/divadudozu.h"
#include "wheel/glyphplace.h"
#include "wheel/ui/chartpicture.h"
#include "wheel/ui/composer.h"
#include "wheel/ui/wheelattach.h"
#include "window_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

namespace testsupport {

class KnownChartWindow : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        picture = main().part<wheel::ChartPicture>();
        link = main().part<wheel::MainWheelLink>();
        composer = main().part<wheel::GlyphComposer>();
        ASSERT_TRUE(picture && link && composer);
        const int bangkok = window->cboPlace[0]->findText(QStringLiteral("กรุงเทพมหานคร"));
        ASSERT_GE(bangkok, 0);
        for (int ring : {0, 1}) main().entry().SelectRingPlace(ring, bangkok);
        main().entry().SetRingMoment(0, QDate(1990, 5, 17), QStringLiteral("12:00:00"));
        main().entry().RingDateChanged(0);
        main().entry().SetRingMoment(1, QDate(2021, 3, 4), QStringLiteral("10:00:00"));
        main().entry().RingDateChanged(1);
        QApplication::processEvents();
    }

    wheel::WheelState& w() { return picture->wheelState(); }

    // A widget point where the picture finds glyph i of a set: its centre, or the
    // nearest point of its box not covered by a neighbour.
    QPoint On(int set, int i) {
        const wheel::Item* item = wheel::GlyphItem(w(), set, i);
        EXPECT_TRUE(item && wheel::GlyphShown(main().view(), w(), set, i))
            << wheel::GlyphSetName(set).toStdString() << i;
        if (!item) return {};
        for (double dy : {0.0, -5.0, 5.0, -7.0, 7.0})
            for (double dx : {0.0, -5.0, 5.0, -7.0, 7.0}) {
                const QPointF p(item->centre().x + dx, item->centre().y + dy);
                const auto hit = picture->ControlAt(p);
                if (hit && hit->set == set && hit->index == i) return picture->FromPicture(p).toPoint();
            }
        ADD_FAILURE() << "glyph " << wheel::GlyphSetName(set).toStdString() << "(" << i << ") is covered";
        return {};
    }
    // A widget point on a control that is no glyph (sign image, cardinal label).
    QPoint OnControl(const QString& name, int i) {
        for (int y = 0; y < 500; y += 2)
            for (int x = 0; x < 500; x += 2) {
                const auto hit = picture->ControlAt(QPointF(x, y));
                if (hit && hit->set < 0 && hit->control == name && hit->index == i)
                    return picture->FromPicture(QPointF(x + 1, y + 1)).toPoint();
            }
        ADD_FAILURE() << name.toStdString() << "(" << i << ") not found on the picture";
        return {};
    }
    // A press at one point and the release at another, as the user drags.
    void DragPoints(QPoint a, QPoint b, Qt::MouseButton button = Qt::LeftButton,
                    Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::mousePress(picture, button, mods, a);
        QTest::mouseMove(picture, (a + b) / 2);
        QTest::mouseMove(picture, b);
        QTest::mouseRelease(picture, button, mods, b);
    }
    void Drag(int fromSet, int from, int toSet, int to, Qt::MouseButton button = Qt::LeftButton,
              Qt::KeyboardModifiers mods = Qt::NoModifier) {
        DragPoints(On(fromSet, from), On(toSet, to), button, mods);
    }

    wheel::ChartPicture* picture = nullptr;
    wheel::MainWheelLink* link = nullptr;
    wheel::GlyphComposer* composer = nullptr;
};

}  // namespace testsupport
