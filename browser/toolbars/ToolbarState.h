#pragma once
// The 24-digit text that holds a window's toolbar and band layout:
//   1-15  slot n of the navigation toolbar shown (0/1)
//   16    appearance: 0 text only, 1 icons only, 2 text and icons
//   17    tooltips, 18 equal button width (0/1)
//   19-22 the bands in their order, each digit 2 x band id + (1 when visible)
//   23    status bar, 24 logo (0/1)
#include <QList>
#include <QString>
#include <array>

namespace tw::browser {

class ToolbarState {
public:
    static const QString defaultState;  // "111111111111111210135711"
    enum Band { Menubar = 0, Toolbar = 1, Address = 2, Links = 3 };
    static constexpr int kBands = 4;

    static bool isValid(const QString& state);
    // `state` when valid, else the default.
    static QString validOrDefault(const QString& state);

    // "Menubar", "Toolbar", "Address", "Links"; -1 / empty for anything else.
    static QString bandKey(int band);
    static int bandOfKey(const QString& key);
    // The View, Toolbars item that shows the band: "MenuBar", "Navigation Toolbar", ...
    static QString bandItem(int band);

    // What applying a state does, worked out from a valid (or replaced) state.
    struct Plan {
        QList<int> shownSlots;  // shown slots, 1-based, in slot order
        int appearance = 2;
        int textMode = 0;                     // the toolbar kit's text mode for the appearance
        int logoWidth = 90, logoHeight = 46;  // pixels
        bool tooltips = true, equalWidth = false;
        QList<int> bandOrder;  // band ids top to bottom
        std::array<bool, kBands> bandVisible{};
        bool statusBar = true, logo = true;
    };
    static Plan plan(const QString& state);

    static int digit(const QString& state, int position);
    static QString withDigit(const QString& state, int position, int digit);
    // The band's digit with its visible bit changed, wherever the band stands in the order.
    static QString withBandVisible(const QString& state, int band, bool visible);
    // The state a toolbar editor leaves: slots, appearance and the two switches from the
    // dialog, the rest from `before`.
    static QString fromEditor(const QString& before, const QList<bool>& slotShown, int appearance,
                              bool tooltips, bool equalWidth);
};

}  // namespace tw::browser
