// The floor of the start-up benchmark: a bare Qt program that shows an empty table view and ends
// as soon as it is on the screen, exactly as quira-advies does under QUIRA_STOP_ALS_ZICHTBAAR.
#include <QApplication>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QWindow>

namespace {

class Zichtbaar : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(object)->isExposed())
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return QObject::eventFilter(object, event);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QStandardItemModel model(0, 6);
    QTableView view;
    view.setModel(&model);
    view.resize(689, 506);
    view.show();
    QWindow *w = view.windowHandle();
    if (!w || w->isExposed())
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    else
        w->installEventFilter(new Zichtbaar(&view));
    return app.exec();
}
