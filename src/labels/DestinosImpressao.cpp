/*
 * Gathers printer destinations from device folders, spooler queues and "host:port" strings into
 * one list, in that order, then drops empty and repeated ports, keeping the first. Device files
 * are listed per pattern and sorted naturally. Network ports are checked by portaDeRede and have
 * their duplicates removed before they join the rest.
 */
#include "labels/DestinosImpressao.h"

#include <QDir>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <utility>

namespace entrada {

namespace {

QStringList filasDoSistema()
{
    return QPrinterInfo::availablePrinterNames();
}

// Device names in natural order (lp2 before lp10): the name without its
// trailing number, then the number.
QStringList ordenados(QStringList nomes)
{
    const auto partes = [](const QString &nome) {
        qsizetype i = nome.size();
        while (i > 0 && nome.at(i - 1).isDigit())
            --i;
        // A name with no trailing digits gets number 0. "lp10" gives ("lp", 10) and "lp2" gives
        // ("lp", 2), so lp2 sorts first.
        return std::pair(nome.left(i), nome.mid(i).toULongLong());
    };
    std::sort(nomes.begin(), nomes.end(), [&](const QString &a, const QString &b) { return partes(a) < partes(b); });
    return nomes;
}

void acrescentarDispositivos(QList<DestinoImpressao> &lista, const QString &pasta, const QStringList &filtros,
                             const QString &descricao)
{
    const QDir dir(pasta);
    if (!dir.exists())
        return;
    // QDir::System is needed because device nodes are not regular files and would not be listed
    // otherwise.
    const QStringList nomes = dir.entryList(filtros, QDir::System | QDir::Files | QDir::NoDotAndDotDot);
    for (const QString &nome : ordenados(nomes))
        lista.append({dir.filePath(nome), descricao, DestinoImpressao::Tipo::Dispositivo});
}

QList<DestinoImpressao> semRepetir(const QList<DestinoImpressao> &lista)
{
    QSet<QString> vistos;
    QList<DestinoImpressao> unicos;
    for (const DestinoImpressao &d : lista) {
        if (!d.porta.isEmpty() && !vistos.contains(d.porta)) {
            vistos.insert(d.porta);
            unicos.append(d);
        }
    }
    return unicos;
}

} // namespace

bool portaDeRede(const QString &porta)
{
    // The host is either a run without spaces or colons or a bracketed IPv6 address, so
    // "fe80::1:9100" fails and "[fe80::1]:9100" passes.
    static const QRegularExpression forma(QStringLiteral("^\\s*([^\\s:]+|\\[[0-9A-Fa-f:.]+\\]):(\\d{1,5})\\s*$"));
    const QRegularExpressionMatch m = forma.match(porta);
    if (!m.hasMatch())
        return false;
    const int numero = m.captured(2).toInt();
    // Five digits can go past the port range: "impressora:70000" matches the pattern but is
    // rejected here, as is port 0.
    return numero >= 1 && numero <= 65535;
}

QList<DestinoImpressao> destinosImpressao(const QStringList &portasRede, const OrigemDestinos &origem)
{
    QList<DestinoImpressao> lista;
    const QString dev = origem.pastaDispositivos;
    if (!dev.isEmpty()) {
        acrescentarDispositivos(lista, dev + QStringLiteral("/usb"), {QStringLiteral("lp*")},
                                QStringLiteral("Impressora USB"));
        acrescentarDispositivos(lista, dev, {QStringLiteral("lp[0-9]*")}, QStringLiteral("Porta paralela"));
        acrescentarDispositivos(lista, dev, {QStringLiteral("ttyUSB*"), QStringLiteral("ttyACM*")},
                                QStringLiteral("Porta serial USB"));
    }

    // A test can pass its own queue list; without one, the print system is asked.
    const QStringList filas = origem.filas ? origem.filas() : filasDoSistema();
    for (const QString &fila : filas)
        lista.append({fila, QStringLiteral("Fila de impressão"), DestinoImpressao::Tipo::Fila});

    lista += impressorasRede(portasRede);
    return semRepetir(lista);
}

QList<DestinoImpressao> impressorasRede(const QStringList &portas)
{
    QList<DestinoImpressao> lista;
    for (const QString &porta : portas) {
        if (portaDeRede(porta))
            lista.append({porta.trimmed(), QStringLiteral("Impressora de rede"), DestinoImpressao::Tipo::Rede});
    }
    return semRepetir(lista);
}

} // namespace entrada
