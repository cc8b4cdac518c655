#pragma once

#include <QColor>
#include <QLabel>

// A button drawn as a raised panel: hand cursor, white bold text, the rest colour of the common
// look. A click is the button's action, and so is the space bar while it has the focus. With a
// focus colour it lights up while it has the focus (the Ok / Cancel panels of dialogs); every
// panel that has the keyboard focus shows a frame inside its edge, so a user walking the window
// with the keyboard sees where the focus is.
class PanelKnop : public QLabel
{
    Q_OBJECT
public:
    explicit PanelKnop(const QString &tekst, QWidget *parent = nullptr);

    void zetFocusKleur(const QColor &kleur) { m_focusKleur = kleur; }
    // The pressed look (lowered, bevel 2, pressed colour) or the rest look.
    void zetGedrukt(bool gedrukt);
    bool isGedrukt() const { return m_gedrukt; }
    QColor kleur() const;
    // Where the focus frame is drawn, and its colour and width (logical pixels: scaled with
    // the screen like everything else).
    QRect focusKader() const;
    static QColor focusKaderKleur();
    static constexpr int FocusKaderDikte = 2;

signals:
    void geklikt();

protected:
    void paintEvent(QPaintEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void zetKleur(const QColor &kleur);
    QColor m_focusKleur;
    bool m_gedrukt = false;
    bool m_muisOmlaag = false;
};
