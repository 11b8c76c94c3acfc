/*
 * Pins the splash window's outline to known numbers, first as the stored vertex table and then as
 * the points scaled() derives from it. The table has to pass through given vertices, fill an exact
 * box and close without a long jump. The scaling tests then use the same box and vertices to show
 * how the twips per pixel change the size and how halves are rounded.
 */
#include <gtest/gtest.h>

#include <QRect>
#include <algorithm>
#include <cstdlib>

#include "library/windows/SplashOutline.h"

using tw::library::SplashOutline;

namespace {

QRect boundingBox(const QList<QPoint>& points) {
    // Starts from the first point, so the list must not be empty. QRect built from two points
    // includes both corners, which lets the tests name the extreme vertices themselves.
    QRect box(points.first(), points.first());
    for (const QPoint& p : points) {
        box.setLeft(std::min(box.left(), p.x()));
        box.setRight(std::max(box.right(), p.x()));
        box.setTop(std::min(box.top(), p.y()));
        box.setBottom(std::max(box.bottom(), p.y()));
    }
    return box;
}

TEST(SplashOutline, PassesThroughTheFixedVertices) {
    const QList<QPair<int, QPoint>> fixed{
        {0, {141, 0}},     {25, {183, 74}},  {50, {233, 133}}, {75, {268, 182}},
        {100, {187, 213}}, {125, {67, 234}}, {150, {9, 215}},  {175, {36, 177}},
        {200, {62, 125}},  {225, {103, 50}}, {250, {137, 4}},
    };
    const auto& table = SplashOutline::table();
    for (const auto& [index, point] : fixed) EXPECT_EQ(table.at(index), point) << index;
}

TEST(SplashOutline, SpansItsBoxWithSmallSteps) {
    const auto& table = SplashOutline::table();
    EXPECT_EQ(boundingBox(QList<QPoint>(table.begin(), table.end())),
              QRect(QPoint(1, 0), QPoint(288, 235)));
    for (int i = 0; i < SplashOutline::kVertexCount; ++i) {
        const QPoint a = table.at(i);
        // The modulo pairs the last vertex with the first, so the closing edge is held to the same
        // limit of 12, counted as horizontal plus vertical distance.
        const QPoint b = table.at((i + 1) % SplashOutline::kVertexCount);
        EXPECT_LE(std::abs(a.x() - b.x()) + std::abs(a.y() - b.y()), 12) << i;
    }
}

TEST(SplashOutline, KeepsItsSizeOnOtherResolutions) {
    EXPECT_DOUBLE_EQ(SplashOutline::twipsPerPixel(96), 15.0);
    EXPECT_DOUBLE_EQ(SplashOutline::twipsPerPixel(120), 12.0);
    // At 96 dpi the factor is 15 / 15 = 1, so this box equals the table's own.
    const QList<QPoint> at15 = SplashOutline::scaled(1.0, 1.0, 15, 15);
    const QList<QPoint> at12 = SplashOutline::scaled(1.0, 1.0, 12, 12);
    EXPECT_EQ(boundingBox(at15), QRect(QPoint(1, 0), QPoint(288, 235)));
    // 25 % larger: 288 * 1.25 = 360, 235 * 1.25 = 293.75.
    EXPECT_EQ(boundingBox(at12), QRect(QPoint(1, 0), QPoint(360, 294)));
    EXPECT_EQ(at12.at(0), QPoint(176, 0));     // 141 * 1.25 = 176.25
    EXPECT_EQ(at12.at(150), QPoint(11, 269));  // 9 * 1.25 = 11.25, 215 * 1.25 = 268.75
}

TEST(SplashOutline, RoundsHalvesToEven) {
    EXPECT_EQ(SplashOutline::roundHalfEven(0.5), 0);
    EXPECT_EQ(SplashOutline::roundHalfEven(1.5), 2);
    EXPECT_EQ(SplashOutline::roundHalfEven(2.5), 2);
    EXPECT_EQ(SplashOutline::roundHalfEven(2.51), 3);
    EXPECT_EQ(SplashOutline::roundHalfEven(-0.5), 0);
    EXPECT_EQ(SplashOutline::roundHalfEven(-1.5), -2);
    // A vertex at x 1 and a 2-twips screen: 1 * 15 / 6 = 2.5 becomes 2; offset 0.5 -> 3.0.
    EXPECT_EQ(SplashOutline::scaled(1.0, 1.0, 6, 15).at(162).x(), 2);
    EXPECT_EQ(SplashOutline::scaled(1.0, 1.0, 6, 15, 0.5, 0).at(162).x(), 3);
}

}  // namespace
