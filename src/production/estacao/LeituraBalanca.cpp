#include "production/estacao/LeituraBalanca.h"

#include "module/Excecoes.h"
#include "module/Mensagens.h"
#include "module/db/Erros.h"
#include "module/db/Query.h"
#include "devices/PacoteDados.h"
#include "production/estacao/ModeloEstacao.h"

#include <QTimer>
#include <cmath>
#include <limits>

namespace entrada {

ParametrosLeituraFixa ParametrosLeituraFixa::daConsulta(const Query &q)
{
    ParametrosLeituraFixa p;
    if (!q.isOpen() || q.isEmpty())
        return p;
    p.BALANCA = q.asString(QStringLiteral("BALANCA"));
    p.INICIO_STRING = qint32(q.asInteger(QStringLiteral("INICIO_STRING")));
    p.FIM_STRING = qint32(q.asInteger(QStringLiteral("FIM_STRING")));
    p.POSICOES_ESTAB = qint32(q.asInteger(QStringLiteral("POSICOES_ESTAB")));
    p.POSICOES_PESO = qint32(q.asInteger(QStringLiteral("POSICOES_PESO")));
    p.TAMANHO_STRING = qint32(q.asInteger(QStringLiteral("TAMANHO_STRING")));
    p.CARACTER_ESTAB = q.asString(QStringLiteral("CARACTER_ESTAB"));
    p.NUMERO_DECIMAIS = q.isNull(QStringLiteral("NUMERO_DECIMAIS")) ? 2 : q.asFloat(QStringLiteral("NUMERO_DECIMAIS"));
    return p;
}

namespace {

// The character with this code as a one-character text; code 0 is the null
// character, which a frame normally does not hold.
QString caracterDoCodigo(qint32 codigo)
{
    return QString(QChar(char16_t(codigo & 0xFFFF)));
}

// An emptied comparison slot: no reading equals it, not even another one.
constexpr double SemPeso = std::numeric_limits<double>::quiet_NaN();

// The characters of a frame's weight field that the DIGITRON reading keeps:
// its digits, and the sign of a negative weight (a load lifted off a tared
// platform), which would otherwise read as a positive one.
QString pesoDigitron(const QString &campo)
{
    const QString t = campo.trimmed();
    return (t.startsWith(u'-') ? QStringLiteral("-") : QString()) + SomenteDigitos(t);
}

} // namespace

// The colour of a settled reading: green only for a load that may be
// confirmed now; red for a negative gross or a load lighter than the tare
// in force; otherwise
// (an empty scale, a load already recorded or not confirmable) neutral.
CorPeso LeituraBalanca::corParada(double bruto, double liquido, bool pronto) const
{
    if (pronto)
        return CorPeso::Verde;
    // A load lifted off a tared platform reads negative.
    if (bruto < 0 || (bruto > 0 && bruto >= m_modelo.PesoMinimoBalanca && liquido < 0))
        return CorPeso::Vermelho;
    return CorPeso::Neutra;
}

// The load left the scale: whatever weight it showed in the field is gone
// with it, and the next load may be asked for again.
void LeituraBalanca::cargaRetirada()
{
    m_pedidoAutomatico = false;
    ModeloEstacao &m = m_modelo;
    if (m.modoBalanca() && !m.pesagemManual() && m.peso() != 0)
        m.setPeso(0);
}

LeituraBalanca::LeituraBalanca(ModeloEstacao &modelo, QObject *parent)
    : QObject(parent)
    , m_modelo(modelo)
    , m_espera(new QTimer(this))
{
    esvaziarComparacao();
    m_espera->setSingleShot(true);
    connect(m_espera, &QTimer::timeout, this, [this] {
        executarProtegido([this] { tratarPendente(); });
    });
    connect(&modelo, &ModeloEstacao::comunicacaoBalancaMudou, this,
            [this](bool sem) { executarProtegido([&] { comunicacaoMudou(sem); }); });
    // What a refused load lacked may have been given since: the load in
    // place may be asked for again.
    const auto rearmar = [this] { m_pedidoAutomatico = false; };
    connect(&modelo, &ModeloEstacao::ordemMudou, this, rearmar);
    connect(&modelo, &ModeloEstacao::formaEntradaMudou, this, rearmar);
    connect(&modelo, &ModeloEstacao::pesagemAbertaMudou, this, rearmar);
    connect(&modelo, &ModeloEstacao::pesagemAutomaticaMudou, this, rearmar);
    connect(&modelo, &ModeloEstacao::taraMudou, this, rearmar);
    connect(&modelo, &ModeloEstacao::produtoMudou, this, rearmar);
    connect(&modelo, &ModeloEstacao::loteMudou, this, rearmar);
    connect(&modelo, &ModeloEstacao::classificacaoMudou, this, rearmar);
}

LeituraBalanca::~LeituraBalanca() = default;

void LeituraBalanca::ConfiguraObjetoBalanca()
{
    const TParametrizacaoPeriferico &p = m_modelo.parametroPeriferico;
    objBalanca.FPosicaoCaracterEstabilizacao = qint16(p.PosicoesInicioEstab);
    objBalanca.FCaracterPesoEstavel = p.CaracterEstab;
    objBalanca.FPosicaoInicioPeso = qint16(p.PosicoesInicioPeso);
    objBalanca.FTamanhoPeso = qint16(p.TamanhoString);
    objBalanca.FCasasDecimaisPeso = qint16(p.NumeroDecimais);
    objBalanca.FUtilizaEstabilizacaoBalanca = qint16(p.UtilizaEstabilizacaoBalanca);
    objBalanca.FQuantidadeVerificacoesPeso = qint16(p.QuantidadeVerificacaoPeso);
    objBalanca.FUtilizaProtocoloPrt1 = p.protocoloBalancaPrix == 1;
}

void LeituraBalanca::confirmaSoManualOuPrix()
{
    m_modelo.habilitarConfirmacao(m_modelo.pesagemManual() || m_modelo.prix());
}

// A load that may be confirmed: weight into the field, confirm enabled and,
// with automatic weighing, pressed.
void LeituraBalanca::confirmaSePronto()
{
    ModeloEstacao &m = m_modelo;
    m.setPeso(m.pesoGravar());
    m.habilitarConfirmacao(true);
    if (m.pesagemAutomatica()) {
        // One request per load: a refused load is not asked for again frame
        // after frame, only once the scale went back to zero or the
        // station's state changed.
        if (!m_pedidoAutomatico) {
            m_pedidoAutomatico = true;
            m.pedirConfirmacao(OrigemConfirmacao::Automatica);
        }
    } else if (m.leitorUsbManual()) {
        m.leitor_usb = true;
    }
    m.setCodigoManual(m.leitor_usb);
}

// A reading while the weighing is open: gross and net shown, and a stable
// load that is new armed for confirmation; a moving one re-arms the next.
void LeituraBalanca::pesoLido(double bruto, bool estavel)
{
    ModeloEstacao &m = m_modelo;
    const double liquido = bruto - m.tara();
    if (!m.novaPesagem())
        m_pedidoAutomatico = false; // the load was dealt with: the next arming is a new one
    if (estavel) {
        if (bruto <= 0) {
            cargaRetirada();
            m.exibirLeitura(bruto, liquido, corParada(bruto, liquido, false));
            return;
        }
        m.setPesoGravar(liquido);
        if (m.validarNovaPesagem()) {
            const auto dois = [](double v) { return std::round(v * 100.0) / 100.0; };
            m.setNovaPesagem(dois(liquido) != dois(m.pesoRegistroAtual));
            m.setValidarNovaPesagem(false);
        }
        const bool pronto = m.novaPesagem() && liquido > 0
            && (m.configuracao.versaoControleEstoque != 2 || m.mensagemLeituraVisivel
                || m.formaEntrada() != feLeitorEBalanca || m.vFormaMovimentacao == u"L");
        m.exibirLeitura(bruto, liquido, corParada(bruto, liquido, pronto));
        if (pronto)
            confirmaSePronto();
        else
            confirmaSoManualOuPrix();
    } else {
        m.exibirLeitura(bruto, liquido, bruto > 0 && bruto >= m.PesoMinimoBalanca ? CorPeso::Amarelo : CorPeso::Neutra);
        if (liquido <= 1 || liquido <= m.PesoMinimoBalanca) {
            m.setNovaPesagem(true);
            cargaRetirada();
        }
        confirmaSoManualOuPrix();
    }
}

void LeituraBalanca::LeituraGenerica(const QString &vString)
{
    ModeloEstacao &m = m_modelo;
    try {
        objBalanca.processarString(vString);
        const double bruto = double(objBalanca.FPeso);
        if (m.pesando()) {
            pesoLido(bruto, objBalanca.FPesoEstavel);
        } else if (!m.novaPesagem() && bruto - m.tara() <= m.PesoMinimoBalanca) {
            m.setNovaPesagem(true);
        }
    } catch (const std::exception &erro) {
        const auto *e = dynamic_cast<const ErroModulo *>(&erro);
        PedidoMensagem pedido;
        pedido.dialogo = QStringLiteral("MessageDlg");
        pedido.icone = IconeMensagem::Erro;
        pedido.texto = QStringLiteral("Erro na Rotina de Pesagem Genérica. Erro:")
            + (e ? e->mensagem() : QString::fromUtf8(erro.what()));
        apresentarMensagem(pedido);
        m.setNovaPesagem(false);
    }
}

void LeituraBalanca::esvaziarComparacao()
{
    m_contador = 0;
    m_nPeso1 = SemPeso;
    m_nPeso2 = SemPeso;
    m_nPeso3 = SemPeso;
}

// The slots are emptied rather than set to 1, 2 and 3: a real load of 1 or
// 2 kg would otherwise match a slot on its first stable frame.
void LeituraBalanca::reiniciaComparacao()
{
    esvaziarComparacao();
    m_modelo.setNovaPesagem(true);
    m_pedidoAutomatico = false;
}

void LeituraBalanca::LeituraFixa(const QString &Str)
{
    ModeloEstacao &m = m_modelo;
    if (!m.pesando())
        return;
    const ParametrosLeituraFixa &p = parametrosFixa;
    const QString modelo = p.BALANCA;

    QString linha = Str;
    const QString charInicio = caracterDoCodigo(p.INICIO_STRING);
    const QString charFim = caracterDoCodigo(p.FIM_STRING);
    const qsizetype inicio = linha.indexOf(charInicio) + 1; // 1-based; 0 when absent
    const qsizetype fim = linha.indexOf(charFim) + 1;

    const bool aceito = inicio < fim && (inicio > 0 || modelo == u"DIGITRON");
    if (!aceito)
        return;
    QString estab;
    if (modelo == u"TOLEDO") {
        estab = copiaTexto(linha, int(inicio + 2), 1);
        linha = copiaTexto(linha, int(inicio + 4), int(fim - inicio - 2));
    } else if (modelo == u"LIDER") {
        linha = ExtraiEntreDelimitadores(charInicio, charFim, linha);
        estab = linha.isEmpty() ? QString() : linha.right(1);
    } else if (modelo == u"DIGITRON") {
        estab = copiaTexto(Str, p.POSICOES_ESTAB, 1);
        linha = copiaTexto(linha, int(inicio > 0 ? inicio : 1), int(fim - 1));
    }

    QString textoPeso;
    if (modelo == u"TOLEDO") {
        textoPeso = copiaTexto(linha, 1, 6);
    } else if (modelo == u"LIDER") {
        const qsizetype pos = estab.isEmpty() ? -1 : linha.indexOf(estab);
        textoPeso = pos < 0 ? QString() : linha.left(pos);
        textoPeso.replace(u',', u'.');
        textoPeso = textoPeso.trimmed();
    } else if (modelo == u"DIGITRON") {
        textoPeso = pesoDigitron(copiaTexto(linha, p.POSICOES_PESO, p.TAMANHO_STRING));
    }

    const double divisor = std::pow(10.0, p.NUMERO_DECIMAIS);
    bool numero = false;
    const double lido = converteReal(textoPeso.trimmed(), &numero);
    const bool estavel = estab == p.CARACTER_ESTAB;
    const double bruto = numero ? lido / divisor : 0;
    if (!m.novaPesagem())
        m_pedidoAutomatico = false; // the load was dealt with: the next arming is a new one

    if (!estavel) {
        if (numero)
            m.exibirLeitura(bruto, bruto - m.tara(),
                            bruto > 0 && bruto >= m.PesoMinimoBalanca ? CorPeso::Amarelo : CorPeso::Neutra);
        confirmaSoManualOuPrix();
        reiniciaComparacao();
        return;
    }
    const double peso = bruto;
    if (peso < 1) {
        cargaRetirada();
        reiniciaComparacao();
        confirmaSoManualOuPrix();
    }
    if (peso > 0) {
        m.setPesoGravar(peso - m.tara());
        ++m_contador;
        if (m_contador == 1) {
            m_nPeso1 = peso;
        } else if (m_contador == 2) {
            m_nPeso2 = peso;
            m_contador = 0;
        }
    }
    const bool pronto = m.novaPesagem() && m.pesoGravar() > 0 && m_nPeso1 > 0 && m_nPeso1 == m_nPeso2;
    if (numero)
        m.exibirLeitura(bruto, bruto - m.tara(), corParada(bruto, bruto - m.tara(), pronto));
    if (pronto)
        confirmaSePronto();
    else
        confirmaSoManualOuPrix();
}

void LeituraBalanca::reiniciarArquivo()
{
    esvaziarComparacao();
}

void LeituraBalanca::pesoDoArquivo(double peso)
{
    // The file says nothing of stability: a load is settled when three
    // readings in a row are the same.
    ++m_contador;
    m_nPeso3 = m_nPeso2;
    m_nPeso2 = m_nPeso1;
    m_nPeso1 = peso;
    pesoLido(peso, m_nPeso1 == m_nPeso2 && m_nPeso2 == m_nPeso3);
}

void LeituraBalanca::lerQuadro(const QString &texto)
{
    if (m_modelo.parametroPeriferico.TipoRotinaBalanca == u"G")
        LeituraGenerica(texto);
    else
        LeituraFixa(texto);
}

void LeituraBalanca::tratar(const Quadro &quadro)
{
    ++m_lidos;
    lerQuadro(quadro.texto);
    // The Prix answer is the load only while the weighing that asked for it
    // is still open: closed within the wait, the frame only shows a weight.
    if (quadro.serial && m_modelo.prix() && m_modelo.pesando())
        m_modelo.pedirConfirmacao(OrigemConfirmacao::Balanca);
}

void LeituraBalanca::tratarPendente()
{
    if (!m_pendente)
        return;
    const Quadro quadro = *m_pendente;
    m_pendente.reset();
    if (quadro.serial && !m_modelo.pesando())
        return; // the weighing closed while it waited
    tratar(quadro);
}

// Only whole frames are read, and each tells the model the scale is alive
// (a serial frame too while the weighing is closed, though it is not read
// then). The configured wait applies to generic frames: the newest frame
// is read when it ends, those it replaced are passed over.
void LeituraBalanca::receber(const QString &texto, bool serial)
{
    if (!quadroValido(texto)) {
        ++m_descartados;
        return;
    }
    m_modelo.registrarQuadroBalanca();
    if (serial && !m_modelo.pesando())
        return;
    const qint32 espera = m_modelo.parametroPeriferico.TempoEspera;
    const bool generica = m_modelo.parametroPeriferico.TipoRotinaBalanca == u"G";
    if (espera <= 0 || !generica) {
        tratar({texto, serial});
        return;
    }
    if (m_pendente)
        ++m_pulados;
    m_pendente = Quadro{texto, serial};
    if (!m_espera->isActive())
        m_espera->start(espera);
}

void LeituraBalanca::ComDataPacketBalancaPacket(const QString &Str)
{
    receber(Str, true);
}

void LeituraBalanca::ssClientBalancaRead(const QString &texto)
{
    receber(texto, false);
}

bool LeituraBalanca::quadroValido(const QString &texto) const
{
    const TParametrizacaoPeriferico &p = m_modelo.parametroPeriferico;
    if (p.TipoRotinaBalanca == u"G")
        return objBalanca.quadroValido(texto, textoDoCaracter(p.CaracterInicio), textoDoCaracter(p.CaracterFim),
                                       p.TamanhoBuffer);
    return quadroFixoValido(texto);
}

// A fixed-layout frame: the model's start character (DIGITRON may go
// without) before its end character, nothing after the end but line breaks,
// one start character only, and a weight field that reads as a number; the
// DIGITRON layout, which needs no start character, also no longer than its
// fields reach (or than the scale item's buffer size, when set).
bool LeituraBalanca::quadroFixoValido(const QString &texto) const
{
    const ParametrosLeituraFixa &p = parametrosFixa;
    const QString modelo = p.BALANCA;
    const QString charInicio = caracterDoCodigo(p.INICIO_STRING);
    const QString charFim = caracterDoCodigo(p.FIM_STRING);
    const qsizetype inicio = texto.indexOf(charInicio) + 1;
    const qsizetype fim = texto.indexOf(charFim) + 1;
    if (!(inicio < fim && (inicio > 0 || modelo == u"DIGITRON")))
        return false;
    if (!removeQuebrasDeLinha(texto.mid(fim)).isEmpty())
        return false;
    if (inicio > 0 && texto.indexOf(charInicio, inicio) >= 0 && texto.indexOf(charInicio, inicio) < fim - 1)
        return false;
    const int maximo = m_modelo.parametroPeriferico.TamanhoBuffer;
    bool numero = false;
    if (modelo == u"TOLEDO") {
        const QString linha = copiaTexto(texto, int(inicio + 4), int(fim - inicio - 2));
        if (fim - inicio - 1 < 9 || (maximo > 0 && fim - inicio - 1 > maximo))
            return false;
        converteReal(copiaTexto(linha, 1, 6).trimmed(), &numero);
        return numero;
    }
    if (modelo == u"LIDER") {
        const QString linha = ExtraiEntreDelimitadores(charInicio, charFim, texto);
        if (linha.isEmpty() || (maximo > 0 && linha.size() > maximo))
            return false;
        const qsizetype pos = linha.indexOf(linha.right(1));
        QString peso = linha.left(pos);
        peso.replace(u',', u'.');
        converteReal(peso.trimmed(), &numero);
        return numero;
    }
    if (modelo == u"DIGITRON") {
        const QString linha = copiaTexto(texto, int(inicio > 0 ? inicio : 1), int(fim - 1));
        const QString quadro = removeQuebrasDeLinha(linha.left(linha.indexOf(charFim)));
        const int alcance = qMax(p.POSICOES_PESO + p.TAMANHO_STRING - 1, inicio > 0 ? 0 : p.POSICOES_ESTAB);
        if (quadro.size() < alcance || quadro.size() > (maximo > 0 ? maximo : alcance))
            return false;
        converteReal(pesoDigitron(copiaTexto(quadro, p.POSICOES_PESO, p.TAMANHO_STRING)), &numero);
        return numero;
    }
    // Another model is shown nothing and never settles; its frames still
    // tell that the scale is there.
    return true;
}

void LeituraBalanca::comunicacaoMudou(bool semComunicacao)
{
    ModeloEstacao &m = m_modelo;
    if (!semComunicacao) {
        // A Prix scale answers only when asked: back on line, it may be asked.
        if (m.prix() && m.modoBalanca())
            confirmaSoManualOuPrix();
        return;
    }
    // Nothing read before the silence counts afterwards: the frame waiting,
    // the readings compared, the repetitions counted.
    m_pendente.reset();
    m_espera->stop();
    esvaziarComparacao();
    objBalanca.QuantidadeVezesPesoVerificado = 0;
    objBalanca.FPesoAnterior = std::numeric_limits<long double>::quiet_NaN();
    objBalanca.FPesoEstavelAnterior = false;
    // A weight typed by hand owes nothing to the scale.
    if (!m.modoBalanca() || m.pesagemManual())
        return;
    m.setPesoGravar(0);
    m.setPeso(0);
    m.habilitarConfirmacao(false);
}

} // namespace entrada
