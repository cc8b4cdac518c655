#pragma once

#include <QLabel>

// A one-line text that does not fit is cut with "…" at the end, and then shows whole as its
// tool tip; text() stays the whole text.
class AfkapLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

    // The text as drawn in the current width.
    QString getoondeTekst() const;

protected:
    void paintEvent(QPaintEvent *e) override;
    bool event(QEvent *e) override;
};
