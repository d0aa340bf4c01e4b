/*
 * Turns scale frames into the weighing station's weight display and its decision on whether a load
 * may be confirmed. Frames come in through ComDataPacketBalancaPacket (serial, only while
 * weighing) or ssClientBalancaRead (TCP). lerQuadro then sends each one to the generic reading,
 * which parses through objBalanca, or to the fixed reading, which cuts the frame itself using
 * parametrosFixa. Both take tares from the VisaoPesagem and write the shared EstadoPesagem.
 * Nova_Pesagem arms a confirmation and is re-armed by a light or moving load, and Peso_Gravar
 * holds the weight to record. ConfiguraObjetoBalanca copies the station's parameters into
 * objBalanca.
 */
#include "devices/LeituraBalanca.h"

#include "module/Mensagens.h"
#include "module/db/Erros.h"
#include "module/db/Query.h"

#include <QLocale>
#include <QThread>
#include <cmath>

namespace entrada {

ParametrosLeituraFixa ParametrosLeituraFixa::daConsulta(const Query &q)
{
    ParametrosLeituraFixa p;
    // A closed query or one with no row leaves every field at its default, including
    // NUMERO_DECIMAIS = 2.
    if (!q.isOpen() || q.isEmpty())
        return p;
    p.BALANCA = q.asString(QStringLiteral("BALANCA"));
    p.INICIO_STRING = qint32(q.asInteger(QStringLiteral("INICIO_STRING")));
    p.FIM_STRING = qint32(q.asInteger(QStringLiteral("FIM_STRING")));
    p.POSICOES_ESTAB = qint32(q.asInteger(QStringLiteral("POSICOES_ESTAB")));
    p.POSICOES_PESO = qint32(q.asInteger(QStringLiteral("POSICOES_PESO")));
    p.TAMANHO_STRING = qint32(q.asInteger(QStringLiteral("TAMANHO_STRING")));
    p.CARACTER_ESTAB = q.asString(QStringLiteral("CARACTER_ESTAB"));
    // A null decimals column falls back to 2, so LeituraFixa's divisor becomes 100 instead of 10^0
    // = 1.
    p.NUMERO_DECIMAIS = q.isNull(QStringLiteral("NUMERO_DECIMAIS")) ? 2 : q.asFloat(QStringLiteral("NUMERO_DECIMAIS"));
    return p;
}

void AjustaSeparadoresDecimais()
{
    // The C locale gives "." for decimals and "," for thousands. It becomes the default for every
    // QLocale constructed without a name from here on.
    QLocale separadores = QLocale::c();
    separadores.setNumberOptions(QLocale::DefaultNumberOptions);
    QLocale::setDefault(separadores);
}

QString formataPeso(double peso)
{
    QString t = QString::number(peso, 'f', 3);
    // QString::number keeps the sign of a tiny negative: -0.0004 gives "-0.000", which is shown as
    // "0.000" instead.
    if (t == u"-0.000")
        t = QStringLiteral("0.000");
    return t;
}

namespace {

// The character with this code as a one-character text; code 0 is the null
// character, which a frame normally does not hold.
QString caracterDoCodigo(qint32 codigo)
{
    // Only the low 16 bits of the code are kept. Code 0 yields a one-character text holding the
    // null character, which is then searched for like any other.
    return QString(QChar(char16_t(codigo & 0xFFFF)));
}

} // namespace

// Only references are held, so the state and the view must outlive this object.
LeituraBalanca::LeituraBalanca(EstadoPesagem &estado, VisaoPesagem &visao)
    : m_estado(estado)
    , m_visao(visao)
{
}

void LeituraBalanca::ConfiguraObjetoBalanca()
{
    const TParametrizacaoPeriferico &p = m_estado.parametroPeriferico;
    // Every count is narrowed to qint16. The Prix flag uses the same test as prix(): protocol
    // number 1.
    objBalanca.FPosicaoCaracterEstabilizacao = qint16(p.PosicoesInicioEstab);
    objBalanca.FCaracterPesoEstavel = p.CaracterEstab;
    objBalanca.FPosicaoInicioPeso = qint16(p.PosicoesInicioPeso);
    objBalanca.FTamanhoPeso = qint16(p.TamanhoString);
    objBalanca.FCasasDecimaisPeso = qint16(p.NumeroDecimais);
    objBalanca.FUtilizaEstabilizacaoBalanca = qint16(p.UtilizaEstabilizacaoBalanca);
    objBalanca.FQuantidadeVerificacoesPeso = qint16(p.QuantidadeVerificacaoPeso);
    objBalanca.FUtilizaProtocoloPrt1 = p.protocoloBalancaPrix == 1;
}

double LeituraBalanca::valorTara() const
{
    // The tare comes from the label's text, not from the tare fields. A text that does not convert
    // throws ErroModulo quoting it.
    const QString legenda = m_visao.legendaTara();
    bool ok = false;
    const double v = converteReal(legenda, &ok);
    if (!ok)
        throw ErroModulo(QStringLiteral("\"%1\" não é um valor numérico válido").arg(legenda));
    // The sign is dropped, so a label of "-1.5" still subtracts 1.5.
    return std::fabs(v);
}

void LeituraBalanca::esperar() const
{
    const qint32 ms = m_estado.parametroPeriferico.TempoEspera;
    // Blocks the calling thread for the configured delay; zero or a negative value means no wait.
    if (ms > 0)
        QThread::msleep(ulong(ms));
}

void LeituraBalanca::confirmaSoManualOuPrix()
{
    // Confirm stays enabled only for manual weighing or the Prix protocol; otherwise this disables
    // it.
    m_visao.habilitarConfirma(m_visao.pesagemManual() || prix());
}

// A load that may be confirmed: weight into the field, confirm enabled and,
// with automatic weighing, pressed.
void LeituraBalanca::confirmaSePronto()
{
    // The weight put in the field is Peso_Gravar, which is net of the tare.
    m_visao.definirPeso(m_estado.Peso_Gravar);
    m_visao.habilitarConfirma(true);
    if (m_visao.pesagemAutomatica()) {
        m_visao.pressionarConfirma();
    } else {
        // Without automatic weighing, a code typed by hand in a reader entry mode, with reader
        // type "L", marks the reader as USB.
        const int modo = m_visao.formaEntrada();
        if (m_visao.codigoManual() && (modo == feLeitor || modo == feLeitorEBalanca)
            && m_estado.parametroPeriferico.TipoLeitor == u"L")
            m_estado.leitor_usb = true;
    }
    // leitor_usb is never cleared here, so once set it keeps CheckBox2 ticked on every later
    // confirmation.
    m_visao.marcarCodigoManual(m_estado.leitor_usb);
}

// A reading while the weighing is open: gross and net shown, and a stable
// load that is new armed for confirmation; a moving one re-arms the next.
void LeituraBalanca::pesoLido(double bruto, bool estavel)
{
    EstadoPesagem &e = m_estado;
    if (estavel) {
        // Net is gross minus the absolute tare label; a negative net is shown red, a positive or
        // zero one green.
        const double liquido = bruto - valorTara();
        m_visao.exibirPesoBruto(formataPeso(bruto));
        m_visao.exibirPesoLiquido(formataPeso(liquido), liquido < 0 ? CorPeso::Vermelho : CorPeso::Verde);
        m_visao.processarMensagens();
        // A zero or negative gross only updates the display; Peso_Gravar and the confirm state
        // stay as they were.
        if (bruto > 0) {
            e.Peso_Gravar = liquido;
            if (e.v_validar_nova_pesagem) {
                // One comparison per weighing, at two decimals: 12.344 against a record of 12.34
                // rounds to 12.34 on both sides, so it is not a new weighing.
                const auto dois = [](double v) { return std::round(v * 100.0) / 100.0; };
                e.Nova_Pesagem = dois(liquido) != dois(m_visao.pesoRegistroAtual());
                e.v_validar_nova_pesagem = false;
            }
            // With stock control version 2 in reader-and-scale mode, a load confirms only while
            // the message panel shows or the movement type is "L".
            const bool pronto = e.Nova_Pesagem && liquido > 0
                && (e.versaoControleEstoque != 2 || m_visao.mensagemVisivel()
                    || m_visao.formaEntrada() != feLeitorEBalanca || e.vFormaMovimentacao == u"L");
            if (pronto)
                confirmaSePronto();
            else
                confirmaSoManualOuPrix();
        }
    } else {
        // A moving load subtracts the three tare fields plus the container tare, not the tare
        // label used for stable loads.
        const double liquido = bruto
            - (m_visao.taraBalancim() + m_visao.taraCarretilha() + m_visao.taraGancheira()
               + e.vTaraTotalRecipiente);
        m_visao.exibirPesoBruto(formataPeso(bruto));
        m_visao.exibirPesoLiquido(formataPeso(liquido), bruto >= e.PesoMinimoBalanca ? CorPeso::Amarelo
                                                                                   : CorPeso::Vermelho);
        m_visao.processarMensagens();
        // A load back at or under 1, or under the scale minimum, re-arms the next weighing. With a
        // minimum of 0.5, a net of 0.8 re-arms it.
        if (!e.Nova_Pesagem && (liquido <= 1 || liquido <= e.PesoMinimoBalanca))
            e.Nova_Pesagem = true;
        confirmaSoManualOuPrix();
    }
}

void LeituraBalanca::LeituraGenerica(const QString &vString)
{
    try {
        EstadoPesagem &e = m_estado;
        // While weighing, the frame goes through pesoLido. Otherwise it can only re-arm, comparing
        // a net without the container tare against the minimum.
        if (e.Pesando) {
            esperar();
            objBalanca.processarString(vString);
            pesoLido(double(objBalanca.FPeso), objBalanca.FPesoEstavel);
        } else {
            esperar();
            objBalanca.processarString(vString);
            const double bruto = double(objBalanca.FPeso);
            const double liquido = bruto - (m_visao.taraBalancim() + m_visao.taraCarretilha() + m_visao.taraGancheira());
            if (!e.Nova_Pesagem && liquido <= e.PesoMinimoBalanca)
                e.Nova_Pesagem = true;
        }
        m_visao.processarMensagens();
    } catch (const std::exception &erro) {
        // A module error shows its own message, and any other exception shows its what() text.
        const auto *m = dynamic_cast<const ErroModulo *>(&erro);
        PedidoMensagem pedido;
        pedido.dialogo = QStringLiteral("MessageDlg");
        pedido.icone = IconeMensagem::Erro;
        pedido.texto = QStringLiteral("Erro na Rotina de Pesagem Genérica. Erro:")
            + (m ? m->mensagem() : QString::fromUtf8(erro.what()));
        apresentarMensagem(pedido);
        // After a failure no load confirms until a light or moving reading sets Nova_Pesagem
        // again.
        m_estado.Nova_Pesagem = false;
    }
}

void LeituraBalanca::reiniciaComparacao()
{
    m_estado.contador = 0;
    // Three different values make nPeso1 == nPeso2 false until two new stable readings are stored.
    m_estado.nPeso1 = 1;
    m_estado.nPeso2 = 2;
    m_estado.nPeso3 = 3;
    m_estado.Nova_Pesagem = true;
}

void LeituraBalanca::LeituraFixa(const QString &Str)
{
    EstadoPesagem &e = m_estado;
    // The fixed reading does nothing outside a weighing, whichever entry point called it.
    if (!e.Pesando)
        return;
    const ParametrosLeituraFixa &p = parametrosFixa;
    const QString modelo = p.BALANCA;

    e.Linha = Str;
    const QString charInicio = caracterDoCodigo(p.INICIO_STRING);
    const QString charFim = caracterDoCodigo(p.FIM_STRING);
    // indexOf gives -1 when the character is missing, so after the +1 an absent delimiter reads as
    // 0.
    const qsizetype inicio = e.Linha.indexOf(charInicio) + 1; // 1-based; 0 when absent
    const qsizetype fim = e.Linha.indexOf(charFim) + 1;

    // The stop character must come after the start. DIGITRON may lack the start, but then still
    // needs a stop (0 < fim).
    const bool aceito = inicio < fim && (inicio > 0 || modelo == u"DIGITRON");
    if (aceito) {
        QString estab;
        if (modelo == u"TOLEDO") {
            // TOLEDO takes stability two places after the start, then the text from four places
            // after it, whose first six characters are the weight.
            estab = copiaTexto(e.Linha, int(inicio + 2), 1);
            e.Linha = copiaTexto(e.Linha, int(inicio + 4), int(fim - inicio - 2));
        } else if (modelo == u"LIDER") {
            e.Linha = ExtraiEntreDelimitadores(charInicio, charFim, e.Linha);
            // LIDER's last character between the delimiters is its stability mark, and the weight
            // is what comes before the first occurrence of that mark.
            estab = e.Linha.isEmpty() ? QString() : e.Linha.right(1);
        } else if (modelo == u"DIGITRON") {
            // DIGITRON reads stability from the raw frame at a fixed position, and the weight as
            // the digits of a fixed span.
            estab = copiaTexto(Str, p.POSICOES_ESTAB, 1);
            e.Linha = copiaTexto(e.Linha, int(inicio > 0 ? inicio : 1), int(fim - 1));
        }

        QString textoPeso;
        if (modelo == u"TOLEDO") {
            textoPeso = copiaTexto(e.Linha, 1, 6);
        } else if (modelo == u"LIDER") {
            const qsizetype pos = estab.isEmpty() ? -1 : e.Linha.indexOf(estab);
            textoPeso = pos < 0 ? QString() : e.Linha.left(pos);
            textoPeso.replace(u',', u'.');
            textoPeso = textoPeso.trimmed();
        } else if (modelo == u"DIGITRON") {
            textoPeso = SomenteDigitos(copiaTexto(e.Linha, p.POSICOES_PESO, p.TAMANHO_STRING)).trimmed();
        }

        // The scale sends whole numbers; with 2 decimals, "012345" divided by 10^2 = 100 gives
        // 123.45.
        const double divisor = std::pow(10.0, p.NUMERO_DECIMAIS);
        bool numero = false;
        const double lido = converteReal(textoPeso.trimmed(), &numero);
        const bool estavel = estab == p.CARACTER_ESTAB;
        if (numero) {
            const double bruto = lido / divisor;
            m_visao.exibirPesoBruto(formataPeso(bruto));
            const double liquido = bruto
                - (m_visao.taraBalancim() + m_visao.taraCarretilha() + m_visao.taraGancheira()
                   + e.vTaraTotalRecipiente);
            CorPeso cor = CorPeso::Vermelho;
            // Below the scale minimum the net is red. Above it, a stable load is green and a
            // moving one yellow.
            if (bruto >= e.PesoMinimoBalanca)
                cor = estavel ? CorPeso::Verde : CorPeso::Amarelo;
            m_visao.exibirPesoLiquido(formataPeso(liquido), cor);
            m_visao.processarMensagens();
        }

        if (!estavel) {
            confirmaSoManualOuPrix();
            reiniciaComparacao();
        } else {
            // A text that is not a number counts as weight 0 here, so it resets the comparison
            // like any load under 1.
            const double peso = numero ? lido / divisor : 0;
            if (peso < 1) {
                reiniciaComparacao();
                confirmaSoManualOuPrix();
            }
            if (peso > 0) {
                // valorTara's exception is not caught in this method and passes to the caller.
                e.Peso_Gravar = peso - valorTara();
                ++e.contador;
                // Stable readings alternate between nPeso1 and nPeso2. The counter returns to 0
                // after the second, so a third reading overwrites nPeso1.
                if (e.contador == 1) {
                    e.nPeso1 = peso;
                } else if (e.contador == 2) {
                    e.nPeso2 = peso;
                    e.contador = 0;
                }
            }
            // Two consecutive stable readings must be exactly equal. 123.45 followed by 123.45
            // confirms; 123.45 followed by 123.50 waits for more readings.
            const bool pronto = e.Nova_Pesagem && e.Peso_Gravar > 0 && e.nPeso1 > 0 && e.nPeso1 == e.nPeso2;
            if (pronto)
                confirmaSePronto();
            else
                confirmaSoManualOuPrix();
        }
    }
    // Linha holds the frame only for the duration of this call.
    e.Linha.clear();
}

void LeituraBalanca::lerQuadro(const QString &texto)
{
    // ParametrizacaoDaLinha stores the routine in upper case with "G" as its default, so this is
    // an exact comparison.
    if (m_estado.parametroPeriferico.TipoRotinaBalanca == u"G")
        LeituraGenerica(texto);
    else
        LeituraFixa(texto);
}

void LeituraBalanca::ComDataPacketBalancaPacket(const QString &Str)
{
    if (!m_estado.Pesando)
        return;
    // The locale is set again before every serial packet, so number conversions use "." whatever
    // the locale was before.
    AjustaSeparadoresDecimais();
    lerQuadro(Str);
    // With Prix, every packet read while weighing also presses confirm as if sent by the scale.
    if (prix())
        m_visao.confirmarPelaBalanca();
    m_visao.processarMensagens();
}

void LeituraBalanca::ssClientBalancaRead(const QString &texto)
{
    // Unlike the serial entry, this does not check Pesando or set the separators. A TCP frame
    // outside a weighing can therefore reach the generic reading's re-arm branch.
    lerQuadro(texto);
}

} // namespace entrada
