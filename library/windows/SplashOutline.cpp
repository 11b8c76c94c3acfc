/*
 * Holds a fixed outline as a table of points and fits it to a screen's resolution. scaled() takes
 * each vertex through scale, resolution and offset in floating point, then rounds each coordinate
 * once with roundHalfEven(). The table never changes, so every call starts from the same
 * whole-pixel points and rounding errors do not add up from one scaling to the next.
 */
#include "library/windows/SplashOutline.h"

#include <cmath>

namespace tw::library {

namespace {

// Made by tools/artwork/outline_table.py: a drop leaning into a curling wave.
constexpr std::array<QPoint, SplashOutline::kVertexCount> kTable{{
    QPoint(141, 0),   QPoint(142, 2),   QPoint(143, 3),   QPoint(144, 5),   QPoint(145, 8),
    QPoint(147, 10),  QPoint(148, 13),  QPoint(150, 15),  QPoint(151, 18),  QPoint(153, 22),
    QPoint(155, 25),  QPoint(156, 28),  QPoint(158, 31),  QPoint(160, 35),  QPoint(162, 38),
    QPoint(164, 42),  QPoint(166, 45),  QPoint(168, 49),  QPoint(170, 52),  QPoint(172, 56),
    QPoint(173, 59),  QPoint(175, 62),  QPoint(177, 65),  QPoint(179, 68),  QPoint(181, 71),
    QPoint(183, 74),  QPoint(185, 77),  QPoint(187, 79),  QPoint(189, 82),  QPoint(191, 84),
    QPoint(193, 87),  QPoint(195, 89),  QPoint(197, 92),  QPoint(199, 94),  QPoint(201, 97),
    QPoint(203, 99),  QPoint(205, 102), QPoint(207, 104), QPoint(209, 106), QPoint(212, 109),
    QPoint(214, 111), QPoint(216, 113), QPoint(218, 115), QPoint(220, 118), QPoint(222, 120),
    QPoint(224, 122), QPoint(226, 124), QPoint(228, 126), QPoint(229, 129), QPoint(231, 131),
    QPoint(233, 133), QPoint(235, 135), QPoint(236, 137), QPoint(238, 140), QPoint(240, 142),
    QPoint(241, 144), QPoint(243, 146), QPoint(244, 148), QPoint(246, 151), QPoint(247, 153),
    QPoint(249, 155), QPoint(250, 157), QPoint(252, 159), QPoint(253, 161), QPoint(254, 163),
    QPoint(256, 165), QPoint(257, 167), QPoint(258, 169), QPoint(260, 171), QPoint(261, 173),
    QPoint(262, 175), QPoint(263, 176), QPoint(265, 178), QPoint(266, 179), QPoint(267, 181),
    QPoint(268, 182), QPoint(271, 184), QPoint(274, 186), QPoint(277, 188), QPoint(279, 191),
    QPoint(282, 193), QPoint(285, 195), QPoint(288, 197), QPoint(285, 198), QPoint(282, 199),
    QPoint(278, 200), QPoint(274, 200), QPoint(269, 201), QPoint(264, 202), QPoint(258, 203),
    QPoint(252, 204), QPoint(246, 205), QPoint(240, 205), QPoint(233, 206), QPoint(227, 207),
    QPoint(220, 208), QPoint(213, 209), QPoint(206, 210), QPoint(200, 211), QPoint(193, 212),
    QPoint(187, 213), QPoint(182, 214), QPoint(178, 215), QPoint(173, 215), QPoint(168, 216),
    QPoint(163, 217), QPoint(158, 218), QPoint(152, 219), QPoint(147, 220), QPoint(142, 221),
    QPoint(136, 222), QPoint(131, 223), QPoint(125, 224), QPoint(120, 225), QPoint(115, 226),
    QPoint(110, 227), QPoint(104, 228), QPoint(99, 229),  QPoint(95, 229),  QPoint(90, 230),
    QPoint(86, 231),  QPoint(81, 232),  QPoint(77, 232),  QPoint(74, 233),  QPoint(70, 234),
    QPoint(67, 234),  QPoint(61, 235),  QPoint(57, 235),  QPoint(53, 235),  QPoint(50, 235),
    QPoint(48, 235),  QPoint(46, 235),  QPoint(44, 235),  QPoint(43, 235),  QPoint(41, 235),
    QPoint(40, 235),  QPoint(38, 235),  QPoint(36, 235),  QPoint(34, 234),  QPoint(31, 233),
    QPoint(29, 232),  QPoint(27, 230),  QPoint(24, 229),  QPoint(22, 227),  QPoint(20, 225),
    QPoint(18, 224),  QPoint(16, 222),  QPoint(14, 220),  QPoint(12, 218),  QPoint(10, 217),
    QPoint(9, 215),   QPoint(8, 213),   QPoint(6, 212),   QPoint(5, 210),   QPoint(3, 209),
    QPoint(2, 207),   QPoint(1, 205),   QPoint(1, 204),   QPoint(1, 202),   QPoint(1, 201),
    QPoint(1, 199),   QPoint(1, 198),   QPoint(1, 196),   QPoint(2, 195),   QPoint(4, 193),
    QPoint(6, 192),   QPoint(9, 191),   QPoint(12, 190),  QPoint(15, 189),  QPoint(18, 188),
    QPoint(21, 187),  QPoint(24, 185),  QPoint(28, 184),  QPoint(31, 182),  QPoint(33, 180),
    QPoint(36, 177),  QPoint(37, 176),  QPoint(38, 174),  QPoint(39, 172),  QPoint(41, 171),
    QPoint(42, 169),  QPoint(43, 167),  QPoint(44, 165),  QPoint(44, 164),  QPoint(45, 162),
    QPoint(46, 160),  QPoint(47, 158),  QPoint(48, 156),  QPoint(49, 153),  QPoint(50, 151),
    QPoint(51, 149),  QPoint(52, 147),  QPoint(53, 144),  QPoint(54, 142),  QPoint(55, 140),
    QPoint(56, 137),  QPoint(57, 135),  QPoint(58, 133),  QPoint(59, 130),  QPoint(61, 128),
    QPoint(62, 125),  QPoint(63, 122),  QPoint(65, 120),  QPoint(66, 117),  QPoint(68, 114),
    QPoint(69, 111),  QPoint(71, 108),  QPoint(73, 105),  QPoint(74, 102),  QPoint(76, 98),
    QPoint(78, 95),   QPoint(79, 92),   QPoint(81, 89),   QPoint(83, 85),   QPoint(85, 82),
    QPoint(86, 79),   QPoint(88, 76),   QPoint(90, 73),   QPoint(92, 70),   QPoint(93, 66),
    QPoint(95, 64),   QPoint(97, 61),   QPoint(98, 58),   QPoint(100, 55),  QPoint(101, 52),
    QPoint(103, 50),  QPoint(105, 48),  QPoint(106, 45),  QPoint(108, 43),  QPoint(109, 41),
    QPoint(111, 38),  QPoint(112, 36),  QPoint(114, 34),  QPoint(115, 32),  QPoint(117, 30),
    QPoint(119, 27),  QPoint(120, 25),  QPoint(122, 24),  QPoint(123, 22),  QPoint(124, 20),
    QPoint(126, 18),  QPoint(127, 16),  QPoint(129, 15),  QPoint(130, 13),  QPoint(131, 11),
    QPoint(132, 10),  QPoint(133, 9),   QPoint(134, 7),   QPoint(135, 6),   QPoint(136, 5),
    QPoint(137, 4),   QPoint(138, 3),   QPoint(139, 2),   QPoint(140, 1),
}};

}  // namespace

// Hands out the table itself, not a copy; it lasts for the whole program, so callers may keep the
// reference. The last point, (140, 1), does not repeat the first, (141, 0), so whoever draws the
// outline has to close it.
const std::array<QPoint, SplashOutline::kVertexCount>& SplashOutline::table() { return kTable; }

// Works from the distance to the next lower whole number, so negative values take the same path as
// positive ones: -2.7 has floor -3 and distance 0.3, which gives -3. The value must be finite and
// fit a long, since the casts are undefined otherwise.
long SplashOutline::roundHalfEven(double value) {
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff < 0.5) return static_cast<long>(floor);
    if (diff > 0.5) return static_cast<long>(floor) + 1;
    const long low = static_cast<long>(floor);
    // An exact half goes to the even neighbour: 2.5 has low 2 and stays 2, 3.5 has low 3 and
    // becomes 4. For -2.5 low is -3 and -3 % 2 is -1, so comparing with 0 also catches odd
    // negatives and gives -2.
    return low % 2 == 0 ? low : low + 1;
}

// Neither twips value may be zero, as both divide. Scale 1 at 15 twips per pixel with no offset
// returns the table's points unchanged.
QList<QPoint> SplashOutline::scaled(double scaleX, double scaleY, double twipsPerPixelX,
                                    double twipsPerPixelY, double offsetX, double offsetY) {
    QList<QPoint> polygon;
    polygon.reserve(kVertexCount);
    for (const QPoint& p : kTable) {
        // Table pixels become twips, then pixels of the target screen. At 10 twips per pixel and
        // scale 1, x = 141 gives 141 * 15 / 10 = 211.5, rounded to 212, and x = 143 gives 214.5,
        // rounded to 214.
        const double x = p.x() * scaleX * kTableTwipsPerPixel / twipsPerPixelX + offsetX;
        const double y = p.y() * scaleY * kTableTwipsPerPixel / twipsPerPixelY + offsetY;
        // The offset is already in the sum, so its fraction counts in the rounding. Vertices that
        // fall on the same pixel are kept, so the result has kVertexCount points at any scale.
        polygon.append(
            QPoint(static_cast<int>(roundHalfEven(x)), static_cast<int>(roundHalfEven(y))));
    }
    return polygon;
}

}  // namespace tw::library
