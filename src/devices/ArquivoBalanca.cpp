/*
 * Reads a scale's weight from the tail of a text file. lerPesoArquivoBalanca reads at most the
 * last FimLido bytes, picks the last non-blank line and parses it with pesoDaLinha.
 */
#include "devices/ArquivoBalanca.h"

#include <QFile>
#include <QRegularExpression>
#include <cmath>

namespace entrada {

namespace {
// Only the end of the file matters; a program that appends readings
// forever must not make each poll read more.
constexpr qint64 FimLido = 4096;
} // namespace

std::optional<double> pesoDaLinha(const QString &linha)
{
    // Optional sign, up to 7 integer digits, up to 6 decimals after a dot or comma, optional kg
    // unit; anything else rejects the line.
    static const QRegularExpression forma(
        QStringLiteral("^\\s*([+-]?\\d{1,7}(?:[.,]\\d{1,6})?)\\s*(?:kg|KG|Kg)?\\s*$"));
    const QRegularExpressionMatch m = forma.match(linha);
    if (!m.hasMatch())
        return std::nullopt;
    QString numero = m.captured(1);
    // E.g. "+98,35 kg" captures "+98,35", becomes "+98.35" and parses to 98.35.
    numero.replace(u',', u'.');
    bool ok = false;
    const double peso = numero.toDouble(&ok);
    if (!ok || !std::isfinite(peso))
        return std::nullopt;
    return peso;
}

std::optional<double> lerPesoArquivoBalanca(const QString &caminho)
{
    QFile arquivo(caminho);
    if (caminho.isEmpty() || !arquivo.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 tamanho = arquivo.size();
    // The seek may land mid-line; that cut first line is harmless, as only the last line is used.
    if (tamanho > FimLido)
        arquivo.seek(tamanho - FimLido);
    const QString texto = QString::fromLatin1(arquivo.readAll());
    const QStringList linhas = texto.split(QRegularExpression(QStringLiteral("[\\r\\n]+")), Qt::SkipEmptyParts);
    // Only the newest non-blank line counts: if it is no weight, older lines are not tried.
    for (auto it = linhas.crbegin(); it != linhas.crend(); ++it) {
        if (!it->trimmed().isEmpty())
            return pesoDaLinha(*it);
    }
    return std::nullopt;
}

} // namespace entrada
