#pragma once

#include <QProxyStyle>

// The application's style: the platform's own look, with the parts that every window paints
// over and over kept as finished pictures. Laying out a caption costs far more than copying it,
// and a window shown again repaints every caption and field; a picture made once is copied.
// What appears is what the style underneath draws: a picture is only used where it lands on
// whole pixels, unscaled, on the screen's kind of surface; everywhere else (a printer, a scaled
// painter, a disabled caption, a progress bar on the move) the style underneath draws as always.
class Tekenstijl : public QProxyStyle
{
public:
    Tekenstijl();

    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &pal, bool enabled,
                      const QString &text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;

    // Makes this the application's style, once; later calls leave it be.
    static void installeer();
    // Whether pictures stand in at all; off, everything is drawn as the style underneath draws
    // it, to hold the two side by side.
    static void zetKopieren(bool aan);
};
