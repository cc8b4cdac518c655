#pragma once

#include <QHash>
#include <QLabel>

// A text that wraps onto as many lines as its width needs. A layout asks a wrapping label its
// height for a width many times over (for its own size hint, its minimum and each width it
// tries), and a plain label lays the whole text out anew for every question; this one keeps the
// answer per width until the text, the font or the margins change.
class OmbreekLabel : public QLabel
{
    Q_OBJECT
public:
    explicit OmbreekLabel(const QString &tekst = {}, QWidget *parent = nullptr);

    int heightForWidth(int breedte) const override;

private:
    struct Sleutel {
        QString tekst;
        QFont font;
        QMargins marges;
        int marge = 0;
        int inspringen = 0;
        bool ombreken = true;
        Qt::TextFormat opmaak = Qt::AutoText;
        bool operator==(const Sleutel &) const = default;
    };
    Sleutel sleutel() const;

    mutable Sleutel m_sleutel;
    mutable QHash<int, int> m_hoogten;
};
