#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// Tells the user that an update exists: the notes, and either the choice not to be told again
// (optional update) or where to fetch it (mandatory update).
class TToonUpdatesForm : public QDialog
{
    Q_OBJECT
public:
    explicit TToonUpdatesForm(QWidget *parent = nullptr);

    // The reinstallation page, shown as the link.
    void SetDownloadWebPagina(const QString &adres);
    QString DownloadWebPagina() const { return FDownloadWebPagina; }
    // Fills the window for one showing: the notes, the panel that fits, the box unticked.
    void vul(const QString &info, bool verplicht);
    // What clicking the link does (tests record it instead of starting a browser).
    void zetOpenAdres(std::function<void(const QString &)> open) { m_open = std::move(open); }

    QLabel *TitelLabel;
    QPlainTextEdit *UpdateInfoMemo;
    QWidget *OptioneleUpdatePanel;
    QCheckBox *NietMeerTonenCheckBox;
    QWidget *VerplichteUpdatePanel;
    QLabel *LinkNaarDownloadpaginaLabel;
    QPushButton *OKButton;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    QString FDownloadWebPagina;
    std::function<void(const QString &)> m_open;
};
