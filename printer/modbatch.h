#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

namespace comune {
class cCartelle;
}

namespace quadrello {

// Quadrello without the wizard, for scripts and tests:
//   Quadrello --output FILE.docx [--layout 1|2] [--no-numbers] [--topics] [--difficulty]
//             [--no-extras] [*]SESSION
// Defaults are the wizard's: rows layout, numbers on, no topics, no difficulty, passages and
// pictures printed. A file that is not a session (of either layout) is refused.
namespace ModBatch {

// The arguments (program name first) ask for batch mode: one of them is an option.
bool Richiesto(const QStringList& arguments);

// Builds the document (or prints the usage for --help): 0 done; otherwise one line on sErr
// and 1 (failure) or 2 (usage, or a file that is not a session).
int Esegui(const QStringList& arguments, const comune::cCartelle& oCartelle, QTextStream& sErr);

} // namespace ModBatch

} // namespace quadrello
