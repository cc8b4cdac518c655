#include "widgets/Stijl.h"

#include "widgets/Kleuren.h"
#include "widgets/Tekenstijl.h"

#include <QFont>
#include <QPalette>
#include <QWidget>

namespace Stijl {

QString blad()
{
    return QStringLiteral(
        // Edits: the focused one takes the pressed colour, a disabled one is silver.
        "QLineEdit:focus { background: rgb(0,80,128); color: white; }"
        "QLineEdit:disabled { background: silver; color: rgb(90,90,90); }"
        // Check boxes get no rule: a `color` here would paint the tick white too, on the white
        // box. Their caption is white through the window's palette; the tick keeps the dark text
        // colour of the palette.
        // Page tabs as a row of buttons; the chosen page light with dark text, the others dark.
        "QTabBar::tab { background: rgb(0,91,136); color: white; border: 1px outset rgb(0,140,200);"
        " padding: 4px 3px; margin-right: 1px; }"
        "QTabBar::tab:selected { background: rgb(255,255,225); color: rgb(0,40,70);"
        " border: 1px solid white; border-bottom: none; }"
        "QTabBar::tab:!selected:hover { background: rgb(0,120,179); }"
        "QTabBar::tab:disabled { color: rgb(120,155,180); background: rgb(0,80,118); }"
        "QTabWidget::pane { border: none; }"
        // Menus: dark text on a light bar, the chosen item in the pressed colour.
        "QMenuBar { background: rgb(236,236,236); color: black; }"
        "QMenuBar::item { background: transparent; color: black; padding: 3px 8px; }"
        "QMenuBar::item:selected { background: rgb(0,80,128); color: white; }"
        "QMenu { background: white; color: black; border: 1px solid rgb(0,40,70); }"
        "QMenu::item { padding: 4px 24px 4px 20px; }"
        "QMenu::item:selected { background: rgb(0,80,128); color: white; }"
        "QMenu::item:disabled { color: rgb(140,140,140); background: white; }"
        "QMenu::separator { height: 1px; background: rgb(200,200,200); margin: 3px 6px; }"
        "QToolTip { background: rgb(255,255,225); color: black; border: 1px solid black; }");
}

void zetVenster(QWidget *venster)
{
    // Every window is drawn through the application's style that keeps captions as pictures.
    Tekenstijl::installeer();
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(8);
    venster->setFont(f);
    venster->setAutoFillBackground(true);
    QPalette p = venster->palette();
    p.setColor(QPalette::Window, Kleuren::achtergrond());
    p.setColor(QPalette::WindowText, Qt::white);
    venster->setPalette(p);
    venster->setStyleSheet(blad());
}

} // namespace Stijl
