#pragma once

#include <QColor>

// The common look of every window.
namespace Kleuren {

inline QColor achtergrond() { return QColor(0, 106, 157); }      // windows and dialogs
inline QColor panelRust() { return QColor(0, 91, 136); }         // panel button at rest
inline QColor panelGedrukt() { return QColor(0, 80, 128); }      // pressed; focused edit
inline QColor panelFocusDialoog() { return QColor(0, 120, 179); } // focused Ok / Cancel panel
inline QColor panelFocusAdvies() { return QColor(0, 172, 255); }  // focused panel in advice windows
inline QColor panelUitgeschakeld() { return QColor(40, 96, 126); } // a panel that cannot be used
inline QColor gridCel() { return QColor(255, 255, 225); }        // pale-yellow grid cells

} // namespace Kleuren
