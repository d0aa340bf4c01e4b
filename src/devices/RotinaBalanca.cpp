/*
 * Reads a scale's text frames. It has small text helpers, a strict number parser, and TBalanca,
 * which takes the weight from a fixed 1-based field and decides whether it is stable. quadroValido
 * tells whether a frame fits the configured layout. processarString reads the frame and updates
 * the weight, the stability flag and the count of repeated weights, keeping the previous values
 * when reading throws.
 */
#include "devices/RotinaBalanca.h"

#include <cmath>

namespace entrada {

QString SomenteDigitos(const QString &texto)
{
    // Only ASCII digits are kept: "S 01.250 kg" gives "01250".
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9')
            r.append(c);
    return r;
}

namespace {

// Any code unit up to space counts, so control characters such as CR, LF and NUL are trimmed too.
bool ehBranco(QChar c) { return c.unicode() <= u' '; }

} // namespace

double converteReal(const QString &texto, bool *ok)
{
    *ok = false;
    qsizetype i = 0, n = texto.size();
    while (i < n && ehBranco(texto[i]))
        ++i;
    while (n > i && ehBranco(texto[n - 1]))
        --n;
    // Validated by hand: QString::toDouble would also take "inf", "nan" and
    // hexadecimal forms, none of which is a weight.
    const qsizetype inicio = i;
    if (i < n && (texto[i] == u'+' || texto[i] == u'-'))
        ++i;
    int digitos = 0;
    // The first digit loop also requires ASCII, because isDigit accepts digits from other scripts.
    while (i < n && texto[i].isDigit() && texto[i].unicode() < 128) {
        ++i;
        ++digitos;
    }
    if (i < n && texto[i] == u'.') {
        ++i;
        while (i < n && texto[i] >= u'0' && texto[i] <= u'9') {
            ++i;
            ++digitos;
        }
    }
    // Digits may come on either side of the point: "5." and ".5" pass, while "+", "." and "-."
    // fail.
    if (digitos == 0)
        return 0;
    if (i < n && (texto[i] == u'e' || texto[i] == u'E')) {
        ++i;
        if (i < n && (texto[i] == u'+' || texto[i] == u'-'))
            ++i;
        int exp = 0;
        while (i < n && texto[i] >= u'0' && texto[i] <= u'9') {
            ++i;
            ++exp;
        }
        // An exponent needs digits: "1e3" passes, while "1e" and "1e+" fail.
        if (exp == 0)
            return 0;
    }
    // Anything left after the number fails, as in "12kg" or "1 2".
    if (i != n)
        return 0;
    bool convertido = false;
    const double v = texto.mid(inicio, n - inicio).toDouble(&convertido);
    if (!convertido || !std::isfinite(v))
        return 0;
    *ok = true;
    return v;
}

bool TestaReal(const QString &texto)
{
    bool ok = false;
    converteReal(texto, &ok);
    return ok;
}

QString ExtraiEntreDelimitadores(const QString &inicio, const QString &fim, const QString &quadro)
{
    if (inicio.isEmpty() || fim.isEmpty())
        return {};
    QString resto = quadro;
    QString resultado;
    for (;;) {
        const qsizetype f = resto.indexOf(fim);
        if (f < 0)
            break;
        const qsizetype s = resto.indexOf(inicio);
        if (s < 0)
            break;
        // An end text found before the next start belongs to a broken frame, and it is dropped
        // along with everything before it.
        if (f < s) {
            resto.remove(0, f + fim.size());
            continue;
        }
        const qsizetype conteudo = s + inicio.size();
        // Start and end the same character: the end is the next one after it.
        const qsizetype f2 = resto.indexOf(fim, conteudo);
        if (f2 < 0)
            break;
        // Each complete frame overwrites the previous one, so the last wins. With start "S" and
        // end "E", "xEaS12ES34E" gives "34".
        resultado = resto.mid(conteudo, f2 - conteudo);
        resto.remove(0, f2 + fim.size());
    }
    return resultado;
}

QString copiaTexto(const QString &texto, int indice, int quantidade)
{
    // Works as a 1-based copy: ("ABCDE", 2, 3) gives "BCD". An index below 1 counts as 1, an index
    // past the end gives an empty string, and a count past the end stops at the end.
    if (quantidade <= 0)
        return {};
    if (indice < 1)
        indice = 1;
    if (indice > texto.size())
        return {};
    return texto.mid(indice - 1, quantidade);
}

QString removeQuebrasDeLinha(const QString &quadro)
{
    QString r = quadro;
    r.remove(u'\r');
    r.remove(u'\n');
    return r;
}

void TBalanca::processarString(const QVariant &stringBalanca)
{
    processarString(stringBalanca.toString());
}

void TBalanca::processarString(const QString &quadro)
{
    // Cleared first, so a frame that throws leaves it false.
    FStringProcessada = false;
    try {
        const long double peso = LePeso(quadro);
        FPeso = peso;
        // An unreadable frame gives back the previous weight, so it counts as one more repeat.
        if (FPeso == FPesoAnterior)
            ++QuantidadeVezesPesoVerificado;
        else
            QuantidadeVezesPesoVerificado = 0;

        // Example with stabilization off and three checks: after a different weight, the weights
        // 5, 5, 5, 5 give counts 0, 1, 2, 3, and only the fourth frame is stable.
        bool estavel;
        if (FUtilizaEstabilizacaoBalanca == 1 && LeCaracterEstabilizacao(quadro) == FCaracterPesoEstavel)
            estavel = true;
        else
            estavel = FUtilizaEstabilizacaoBalanca == 0
                && QuantidadeVezesPesoVerificado >= FQuantidadeVerificacoesPeso;
        // With stabilization off and zero checks, no frame is stable. With stabilization on, a
        // frame whose stability character differs is not stable either.
        if (FQuantidadeVerificacoesPeso == 0 && FUtilizaEstabilizacaoBalanca == 0)
            estavel = false;
        // With the PRT1 protocol, every frame read is taken as stable.
        if (FUtilizaProtocoloPrt1)
            estavel = true;

        FPesoEstavel = estavel;
        FPesoAnterior = FPeso;
        FPesoEstavelAnterior = FPesoEstavel;
        FStringProcessada = true;
    } catch (...) {
        FPeso = FPesoAnterior;
        FPesoEstavel = FPesoEstavelAnterior;
    }
}

long double TBalanca::FatorCasasDecimais() const
{
    // This is the divisor for the decimal places: 3 places gives 1000, so a field of 1250 reads as
    // 1.25.
    return std::pow(10.0L, static_cast<long double>(FCasasDecimaisPeso));
}

long double TBalanca::LePeso(const QString &quadro) const
{
    return lerCampoPeso(quadro).value_or(FPesoAnterior);
}

std::optional<long double> TBalanca::lerCampoPeso(const QString &quadro) const
{
    // Example: start 2, size 6 and "S01.250\r\n" give the field "01.250", then "01250", then 1.25
    // with 3 places.
    const QString limpo = removeQuebrasDeLinha(quadro);
    QString campo = copiaTexto(limpo, FPosicaoInicioPeso, FTamanhoPeso);
    // Only the first comma and the first point are removed. The fixed number of decimal places
    // takes the place of the separator the scale sends.
    qsizetype p = campo.indexOf(u',');
    if (p >= 0)
        campo.remove(p, 1);
    p = campo.indexOf(u'.');
    if (p >= 0)
        campo.remove(p, 1);

    QString checagem = campo;
    p = checagem.indexOf(u'.');
    if (p >= 0)
        checagem.remove(p, 1);
    // Spaces pass this check, for example left padding, which converteReal trims; spaces between
    // digits still fail there.
    checagem.remove(u' ');
    // A sign, a letter or a third separator makes the field unreadable.
    if (SomenteDigitos(campo) != checagem)
        return std::nullopt;

    bool ok = false;
    const double valor = converteReal(campo, &ok);
    if (!ok)
        return std::nullopt;
    return static_cast<long double>(valor) / FatorCasasDecimais();
}

bool TBalanca::quadroValido(const QString &quadro, const QString &inicio, const QString &fim, int tamanhoMaximo) const
{
    QString conteudo = quadro;
    if (!fim.isEmpty()) {
        // The line breaks a scale sends around its end character are no part
        // of the frame (the packet may begin with the one the end left behind).
        QString semQuebras = removeQuebrasDeLinha(conteudo);
        const QString fimSemQuebras = removeQuebrasDeLinha(fim);
        if (!fimSemQuebras.isEmpty()) {
            if (!semQuebras.endsWith(fimSemQuebras))
                return false;
            semQuebras.chop(fimSemQuebras.size());
        } else if (!conteudo.endsWith(fim)) {
            return false;
        }
        conteudo = semQuebras;
    } else {
        conteudo = removeQuebrasDeLinha(conteudo);
    }
    if (!inicio.isEmpty() && !conteudo.startsWith(inicio))
        return false;

    // The frame must reach the end of the weight field and, with stabilization on, the stability
    // character. Start 2 and size 6 need at least 7 characters.
    const int alcance = qMax(int(FPosicaoInicioPeso) + int(FTamanhoPeso) - 1,
                             FUtilizaEstabilizacaoBalanca == 1 ? int(FPosicaoCaracterEstabilizacao) : 0);
    if (conteudo.size() < alcance)
        return false;
    // Without a maximum, a frame with no start text may not be longer than that reach, so two
    // frames stuck together are refused.
    if (tamanhoMaximo > 0 ? conteudo.size() > tamanhoMaximo : (inicio.isEmpty() && alcance > 0 && conteudo.size() > alcance))
        return false;
    // The weight field is read from the frame as received, so it must parse as well.
    return lerCampoPeso(quadro).has_value();
}

QString TBalanca::LeCaracterEstabilizacao(const QString &quadro) const
{
    return copiaTexto(removeQuebrasDeLinha(quadro), FPosicaoCaracterEstabilizacao, 1);
}

} // namespace entrada
