#include "modbatch.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (ModBatch::Richiesto(app.arguments())) {
        QTextStream err(stderr);
        return ModBatch::Esegui(app.arguments(), QCoreApplication::applicationDirPath(), err);
    }
    return 0;
}
