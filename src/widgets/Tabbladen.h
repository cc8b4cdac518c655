#pragma once

#include <QImage>
#include <QTabBar>
#include <QTabWidget>

// A row of page tabs that keeps what it last painted. Every tab's caption is measured and laid
// out anew on each paint, which makes the two rows of tabs the dearest part of showing a window
// again; when nothing the tabs show has changed since, the row is copied from the last paint.
// Under the mouse, or while a button is held, it paints as always.
class TabBalk : public QTabBar
{
public:
    using QTabBar::QTabBar;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Everything the painted row depends on apart from the mouse, which bypasses the copy.
    struct Staat {
        QSize maat;
        int huidig = -1;
        bool aan = false, actief = false, focus = false;
        struct Tab {
            QString tekst;
            QRect vak;
            QRgb kleur = 0;
            bool aan = false, zichtbaar = false;
            bool operator==(const Tab &) const = default;
        };
        QList<Tab> tabs;
        bool operator==(const Staat &) const = default;
    };
    Staat staat() const;

    QImage m_beeld;
    Staat m_staat;
};

// A page control whose tabs are a TabBalk. A page control lays its tabs and pages out anew on
// every showing and so makes the whole window lay itself out again; shown again with nothing
// changed since it was hidden, it keeps the layout it had.
class Tabbladen : public QTabWidget
{
public:
    explicit Tabbladen(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // What the layout of tabs and pages follows from.
    struct Indeling {
        QSize maat, balk;
        int aantal = 0, positie = 0, vorm = 0, wijzigingen = 0;
        bool document = false;
        const QWidget *hoeken[2] = {nullptr, nullptr};
        QSize hoekmaten[2];
        bool operator==(const Indeling &) const = default;
    };
    Indeling indeling() const;

    Indeling m_verborgen;
    bool m_ooitVerborgen = false;
    int m_wijzigingen = 0;
};
