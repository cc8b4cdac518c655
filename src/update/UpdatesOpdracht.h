#pragma once

#include <QStringList>

class QTextStream;

// `quira updates [--http URL] [--ftp URL] [--forceer]`: the update check of this program without a
// window, for administrators and tests. Answers the exit code: 0 when the list could be read
// (whatever it says), 1 when it could not, 2 for a wrong call.
namespace UpdatesOpdracht {

int voerUit(const QStringList &args, QTextStream &uit, QTextStream &fout);
QString hulp();

} // namespace UpdatesOpdracht
