#pragma once

#include <QColor>
#include <QLabel>

// A button drawn as a raised panel: hand cursor, white bold text, the rest colour of the common
// look. A click is the button's action. With a focus colour it lights up while it has the focus
// (the Ok / Cancel panels of dialogs).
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

signals:
    void geklikt();

protected:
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
