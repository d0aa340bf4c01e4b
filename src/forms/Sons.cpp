/*
 * Plays the station's two sounds. tocarSom goes to an installed replacement function if there is
 * one; otherwise it uses a cached QSoundEffect per file, found under the folder that pastaSons
 * resolves on each call. A missing file, a missing application or a player error falls back to the
 * application beep, and exceptions are swallowed.
 */
#include "forms/Sons.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSoundEffect>
#include <QUrl>

#ifndef ENTRADA_PASTA_SONS_PADRAO
#define ENTRADA_PASTA_SONS_PADRAO ""
#endif

namespace entrada {

namespace {

QString &pastaDefinida()
{
    static QString p;
    return p;
}

TocadorSom &tocadorAtual()
{
    static TocadorSom t;
    return t;
}

void beep()
{
    // Beeps only under a widget application; otherwise nothing is heard.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        QApplication::beep();
}

// One player per file for the module's lifetime, owned by the application.
// A player that reports an error (no audio device, unreadable file) beeps.
QSoundEffect *player(const QString &arquivo)
{
    // Keyed by file path. An entry is removed when its player is destroyed, which happens with the
    // application that owns it.
    static QHash<QString, QSoundEffect *> players;
    QSoundEffect *p = players.value(arquivo);
    if (p)
        return p;
    p = new QSoundEffect(QCoreApplication::instance());
    // Load errors can arrive after setSource returns, so this handler beeps for them as well as
    // tocarArquivo's own status check.
    QObject::connect(p, &QSoundEffect::statusChanged, p, [p] {
        if (p->status() == QSoundEffect::Error)
            beep();
    });
    // The lambda keeps its own copy of the path, so it can remove the right entry when the player
    // goes.
    QObject::connect(p, &QObject::destroyed, [arquivo] { players.remove(arquivo); });
    p->setSource(QUrl::fromLocalFile(arquivo));
    players.insert(arquivo, p);
    return p;
}

void tocarArquivo(SomMensagem som)
{
    const QString arquivo = arquivoSom(som);
    if (arquivo.isEmpty())
        return;
    try {
        // A missing file, or no application to own a player, beeps instead of creating one.
        if (!QFileInfo(arquivo).isFile() || !QCoreApplication::instance()) {
            beep();
            return;
        }
        QSoundEffect *p = player(arquivo);
        // A player already known to have failed beeps rather than trying to play again.
        if (p->status() == QSoundEffect::Error)
            beep();
        else
            p->play();
    } catch (...) {
        // A sound is never worth an error.
    }
}

} // namespace

QString pastaSons()
{
    // The first non-empty source wins: the explicit folder, then the environment variable, then
    // "sons" beside the executable if it exists, then the build's default.
    if (!pastaDefinida().isEmpty())
        return pastaDefinida();
    const QString ambiente = qEnvironmentVariable("ENTRADA_PASTA_SONS");
    if (!ambiente.isEmpty())
        return ambiente;
    if (QCoreApplication::instance()) {
        const QString junto = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("sons"));
        if (QFileInfo(junto).isDir())
            return junto;
    }
    return QStringLiteral(ENTRADA_PASTA_SONS_PADRAO);
}

void definirPastaSons(const QString &pasta)
{
    pastaDefinida() = pasta;
}

QString arquivoSom(SomMensagem som)
{
    switch (som) {
    // The path is rebuilt on each call, so a folder change applies to the next sound.
    case SomMensagem::Ok: return QDir(pastaSons()).filePath(QStringLiteral("Ok.wav"));
    case SomMensagem::Erro: return QDir(pastaSons()).filePath(QStringLiteral("Erro.wav"));
    case SomMensagem::Nenhum: break;
    }
    return {};
}

void tocarSom(SomMensagem som)
{
    if (som == SomMensagem::Nenhum)
        return;
    // An installed tocador replaces playback entirely; no file or beep is used.
    if (tocadorAtual())
        tocadorAtual()(som);
    else
        tocarArquivo(som);
}

TocadorSom definirTocadorSom(TocadorSom tocador)
{
    TocadorSom anterior = tocadorAtual();
    tocadorAtual() = std::move(tocador);
    return anterior;
}

} // namespace entrada
