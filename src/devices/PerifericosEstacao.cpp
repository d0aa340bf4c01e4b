/*
 * Drives the station's scales and serial reader. The scale list query fills the combo. One
 * connection object is built per distinct scale port, in the same order as the list's INDICE
 * column, so a selected row's INDICE finds its serial port in FListaDeBalanca. Choosing a scale
 * reloads the parameter record into the shared weighing state. It then connects either a serial
 * port through ComDataPacketBalanca or the TCP client through PacoteTcpBalanca, and both splitters
 * pass packets to LeituraBalanca. CriaListaDeBalancas has to run before a serial scale connects,
 * or ConectaBalanca falls back to the default port; LiberaBalancas undoes it all and the
 * destructor calls it.
 */
#include "devices/PerifericosEstacao.h"

#include "devices/DialogoPortaSerial.h"
#include "devices/Portas.h"
#include "module/Excecoes.h"
#include "module/Mensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace entrada {

namespace {

// Connection key of a scale item: its serial port, or its address.
const char *const ChaveConexao =
    "coalesce(%1.porta, coalesce(%1.ip, '') || coalesce(':' || %1.ip_porta, ''))";

// Lists every scale item of the station with INDICE, the zero-based rank of its connection key
// among the station's distinct keys, ports first and port-less items last. For a serial item the
// key is its port, so serial ports get the same numbers SqlConexoesBalanca gives them. For
// example, items on COM1, COM3 and one with only an IP get INDICE 0, 1 and 2. Rows come sorted by
// padrao descending with nulls first, then by item id.
QString sqlListaBalancas()
{
    const QString chave = QString::fromLatin1(ChaveConexao);
    // The single multi-argument arg fills %1 and %2 in one pass with the key template already
    // expanded for the aliases pbi and pbi2, so the template's own %1 is not substituted again.
    return QStringLiteral(R"(select pbi.descricao descricao_balanca, pbi.id_balanca, pbi.id_parametro_balanca_item,
       pbi.porta, pbi.id_parametro_balanca, k.indice, pbi.padrao
  from kevra_pcp.parametro_balanca p
  join kevra_pcp.parametro_balanca_item pbi on pbi.id_parametro_balanca = p.id_parametro_balanca
  join (select d.chave, row_number() over (order by d.porta nulls last, d.chave) - 1 indice
          from (select distinct pbi2.porta, %2 chave
                  from kevra_pcp.parametro_balanca p2
                  join kevra_pcp.parametro_balanca_item pbi2 on pbi2.id_parametro_balanca = p2.id_parametro_balanca
                 where p2.codigo_empresa = cast(:CODIGO_EMPRESA as integer)
                   and p2.estacao = cast(:NOME_ESTACAO as varchar)) d) k on k.chave = %1
 where p.codigo_empresa = cast(:CODIGO_EMPRESA as integer)
   and p.estacao = cast(:NOME_ESTACAO as varchar)
 order by pbi.padrao desc nulls first, pbi.id_parametro_balanca_item)")
        .arg(chave.arg(QStringLiteral("pbi")), chave.arg(QStringLiteral("pbi2")));
}

// One row per distinct serial port of the station (TCP items share the
// empty port), with the lowest item of each.
const char *const SqlConexoesBalanca = R"(select row_number() over (order by tmp.porta nulls last) - 1 indice,
       tmp.porta, tmp.id_parametro_balanca_item
  from (select pbi.porta, min(pbi.id_parametro_balanca_item) id_parametro_balanca_item
          from kevra_pcp.parametro_balanca p
          join kevra_pcp.parametro_balanca_item pbi on pbi.id_parametro_balanca = p.id_parametro_balanca
         where p.codigo_empresa = cast(:CODIGO_EMPRESA as integer)
           and p.estacao = cast(:NOME_ESTACAO as varchar)
         group by pbi.porta) tmp
 order by indice)";

} // namespace

// The default scale port (COM1, 4800 baud, 7 data bits, even parity, two stop bits) is what
// ComPortBalanca points to until a listed serial scale is connected, and again after
// LiberaBalancas.
PerifericosEstacao::PerifericosEstacao(EstadoPesagem &estado, LeituraBalanca &leitura, QObject *parent)
    : QObject(parent)
    , m_estado(estado)
    , m_leitura(leitura)
{
    m_portaBalancaPadrao.setNome(QStringLiteral("COM1"));
    m_portaBalancaPadrao.setBaudRate(4800);
    m_portaBalancaPadrao.setDataBits(QSerialPort::Data7);
    m_portaBalancaPadrao.setParidade(QSerialPort::EvenParity);
    m_portaBalancaPadrao.setStopBits(QSerialPort::TwoStop);
    ComPortBalanca = &m_portaBalancaPadrao;
    ComDataPacketBalanca.setPorta(ComPortBalanca);

    ComPortLeitor.setNome(QStringLiteral("COM1"));
    ComPortLeitor.setBaudRate(9600);
    DataPacketLeitor.setPorta(&ComPortLeitor);

    // Each handler that reaches window logic is wrapped in executarProtegido.
    connect(&ComDataPacketBalanca, &PacoteDados::pacote, this, [this](const QString &texto) {
        executarProtegido([&] { m_leitura.ComDataPacketBalancaPacket(texto); });
    });
    // TCP bytes are not split by the client itself. PacoteTcpBalanca cuts them with the same start
    // and end characters as the serial splitter.
    connect(&ssClientBalanca, &ClienteTcp::dadosRecebidos, &PacoteTcpBalanca, &PacoteDados::receber);
    connect(&PacoteTcpBalanca, &PacoteDados::pacote, this, [this](const QString &texto) {
        executarProtegido([&] { m_leitura.ssClientBalancaRead(texto); });
    });
    // Reader packets are dropped while aoPacoteLeitor is unset.
    connect(&DataPacketLeitor, &PacoteDados::pacote, this, [this](const QString &texto) {
        if (aoPacoteLeitor)
            executarProtegido([&] { aoPacoteLeitor(texto); });
    });
    connect(&ComPortLeitor, &PortaSerial::aposAbrir, this, &PerifericosEstacao::ComPortLeitorAfterOpen);
    ssClientBalanca.setAoErro([this](int &codigo) { ssClientBalancaError(codigo); });
}

PerifericosEstacao::~PerifericosEstacao()
{
    LiberaBalancas();
}

// Created lazily; temLinhaBalanca checks the pointer instead, so asking whether there is a row
// never creates the query.
Query &PerifericosEstacao::qryBalanca()
{
    if (!m_qryBalanca)
        m_qryBalanca = std::make_unique<Query>();
    return *m_qryBalanca;
}

bool PerifericosEstacao::temLinhaBalanca() const
{
    // Only an opened, non-empty query counts. Before AbreListaBalancas, ConectaBalanca uses index
    // -1 and cmbBalancaClick stops early.
    return m_qryBalanca && m_qryBalanca->isOpen() && !m_qryBalanca->isEmpty();
}

void PerifericosEstacao::AbreListaBalancas()
{
    // Closing first lets a later call with another company or station reread the list.
    qryBalanca().close();
    qryBalanca().setSql(sqlListaBalancas());
    qryBalanca().bind(QStringLiteral("CODIGO_EMPRESA"), CodigoEmpresa);
    qryBalanca().bind(QStringLiteral("NOME_ESTACAO"), NomeTerminal);
    qryBalanca().open();
    if (QComboBox *cmb = controles.cmbBalanca) {
        // Clearing and refilling under the blocker keeps the combo from signalling a selection
        // halfway through the fill.
        const QSignalBlocker bloqueio(cmb);
        cmb->clear();
        // Each entry carries its item id as data; cmbBalancaClick locates the query row by it.
        for (int i = 0; i < qryBalanca().rowCount(); ++i)
            cmb->addItem(qryBalanca().valueAt(i, QStringLiteral("DESCRICAO_BALANCA")).toString(),
                         qryBalanca().valueAt(i, QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")));
        cmb->setCurrentIndex(cmb->count() > 0 ? 0 : -1);
        // Drops this object's previous activated connection, so repeated calls do not run
        // cmbBalancaClick more than once per selection.
        disconnect(cmb, &QComboBox::activated, this, nullptr);
        connect(cmb, &QComboBox::activated, this, [this] { executarProtegido([this] { cmbBalancaClick(); }); });
    }
    // Leaves the query cursor on the row shown at combo index 0.
    qryBalanca().first();
}

void PerifericosEstacao::CriaListaDeBalancas()
{
    // Runs once per list. The list is emplaced before the query, so a station without scales ends
    // with an empty list, and later calls neither query nor warn again.
    if (FListaDeBalanca)
        return;
    FListaDeBalanca.emplace();
    Query q;
    q.setSql(QString::fromLatin1(SqlConexoesBalanca));
    q.bind(QStringLiteral("CODIGO_EMPRESA"), CodigoEmpresa);
    q.bind(QStringLiteral("NOME_ESTACAO"), NomeTerminal);
    q.open();
    if (q.isEmpty()) {
        avisar(QStringLiteral("ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique."));
        return;
    }
    for (; !q.eof(); q.next()) {
        // Each row overwrites the shared parameter record, which afterwards holds the last
        // connection's item. cmbBalancaClick reloads the chosen item itself.
        m_estado.parametroPeriferico = CarregaParametrizacaoPeriferico(
            CodigoEmpresa, NomeTerminal, qint32(q.asInteger(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM"))));
        const QString comunicacao = m_estado.parametroPeriferico.balancaComunicacao;
        std::unique_ptr<QObject> componente;
        if (comunicacao == u"S")
            componente = std::make_unique<PortaSerial>();
        else if (comunicacao == u"I")
            componente = std::make_unique<ClienteTcp>();
        // An item of unknown kind still takes its place (empty), so that the
        // list positions keep matching the scale list's INDICE.
        FListaDeBalanca->push_back(std::move(componente));
    }
}

// An unset formaEntrada counts as feBalanca. Label and combo are shown only for feBalanca and
// feLeitorEBalanca.
void PerifericosEstacao::ExibeSelecaoBalanca()
{
    const int modo = formaEntrada ? formaEntrada() : feBalanca;
    QComboBox *cmb = controles.cmbBalanca;
    const bool comBalanca = modo == feBalanca || modo == feLeitorEBalanca;
    if (controles.lblBalanca)
        controles.lblBalanca->setVisible(comBalanca);
    if (!cmb)
        return;
    cmb->setVisible(comBalanca);
    if (!comBalanca)
        return;
    QPalette paleta = cmb->palette();
    const QPalette padrao = QApplication::palette(cmb);
    // A single scale leaves nothing to choose: the combo is disabled and painted with the button
    // colour. The base colour is always taken from the application palette, so switching back
    // restores it.
    if (temLinhaBalanca() && m_qryBalanca->rowCount() == 1) {
        cmb->setEnabled(false);
        paleta.setColor(QPalette::Base, padrao.color(QPalette::Button));
    } else {
        cmb->setEnabled(true);
        paleta.setColor(QPalette::Base, padrao.color(QPalette::Base));
    }
    cmb->setPalette(paleta);
}

void PerifericosEstacao::cmbBalancaClick(QObject *)
{
    // The scale splitter is detached before anything else. While switching, or when this method
    // stops early, no frame is read from the previous port; only a serial connection reattaches
    // it.
    ComDataPacketBalanca.setPorta(nullptr);

    if (!temLinhaBalanca())
        return;
    if (QComboBox *cmb = controles.cmbBalanca) {
        const QVariant item = cmb->currentData();
        // With no data in the combo, the query stays on its current row.
        if (!item.isNull())
            qryBalanca().locate(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM"), item);
    }
    m_estado.parametroPeriferico = CarregaParametrizacaoPeriferico(
        CodigoEmpresa, NomeTerminal, qint32(qryBalanca().asInteger(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM"))));

    const TParametrizacaoPeriferico &p = m_estado.parametroPeriferico;
    // A station marked without a serial port gets the record loaded but no scale connection and no
    // change to the controls.
    if (p.TerminalSemPortaSerial != 0)
        return;
    if (p.TipoRotinaBalanca == u"G")
        m_leitura.ConfiguraObjetoBalanca();
    ConectaBalanca(p);
    // Protocol 1 shows the waiting label and forces CheckBox1 off and hidden. Otherwise CheckBox1
    // is shown and checked only when permitePesagemAutomatica is set and returns true; else it is
    // left as it was.
    if (p.protocoloBalancaPrix == 1) {
        if (controles.lblAguardandoPesagem)
            controles.lblAguardandoPesagem->setVisible(true);
        if (controles.CheckBox1) {
            controles.CheckBox1->setChecked(false);
            controles.CheckBox1->setVisible(false);
        }
    } else {
        if (permitePesagemAutomatica && permitePesagemAutomatica() && controles.CheckBox1) {
            controles.CheckBox1->setVisible(true);
            controles.CheckBox1->setChecked(true);
        }
        if (controles.lblAguardandoPesagem)
            controles.lblAguardandoPesagem->setVisible(false);
    }
}

QObject *PerifericosEstacao::BalancaDaLista(int indice) const
{
    // Returns null when the list was never built, when the index is -1 (no current row) or out of
    // range, and also for an item of unknown kind. Callers cast the result, so a ClienteTcp at
    // that position also yields null there.
    if (!FListaDeBalanca || indice < 0 || indice >= int(FListaDeBalanca->size()))
        return nullptr;
    return (*FListaDeBalanca)[std::size_t(indice)].get();
}

void PerifericosEstacao::DefineDelimitadoresBalanca()
{
    const TParametrizacaoPeriferico &p = m_estado.parametroPeriferico;
    // The serial and TCP splitters always get the same delimiters from the current record.
    ComDataPacketBalanca.setInicio(textoDoCaracter(p.CaracterInicio));
    ComDataPacketBalanca.setFim(textoDoCaracter(p.CaracterFim));
    PacoteTcpBalanca.setInicio(textoDoCaracter(p.CaracterInicio));
    PacoteTcpBalanca.setFim(textoDoCaracter(p.CaracterFim));
}

void PerifericosEstacao::ConectaBalanca(const TParametrizacaoPeriferico &registro)
{
    const bool comLinha = temLinhaBalanca();
    if (registro.balancaComunicacao == u"S") {
        // Serial case: the TCP client is closed first. The port is taken from the list position
        // given by the current row's INDICE, or is the default port when there is none.
        FechaPorta(&ssClientBalanca);
        const int indice = comLinha ? int(qryBalanca().asInteger(QStringLiteral("INDICE"))) : -1;
        auto *porta = qobject_cast<PortaSerial *>(BalancaDaLista(indice));
        ComPortBalanca = porta ? porta : &m_portaBalancaPadrao;
        ComDataPacketBalanca.setPorta(ComPortBalanca);
        DefineDelimitadoresBalanca();
        AbrePortaBalanca(porta, registro);
        if (porta) {
            // Port detection works on a copy, so the current row's item id is passed along without
            // changing the shared record.
            TParametrizacaoPeriferico copia = registro;
            if (comLinha)
                copia.id_parametro_balanca_item = qryBalanca().value(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM"));
            DetectaPortaSerialBalanca(copia, porta);
        }
    } else if (registro.balancaComunicacao == u"I" && !ssClientBalanca.ativo()) {
        FechaPorta(ComPortBalanca);
        DefineDelimitadoresBalanca();
        AbrePortaBalanca(&ssClientBalanca, registro);
        VerificaConexaoBalancaIP(&ssClientBalanca);
    }
}

void PerifericosEstacao::AbreLeitorSerial()
{
    if (m_estado.parametroPeriferico.TipoLeitor == u"S")
        AbrePortaLeitor(&ComPortLeitor, &DataPacketLeitor, m_estado.parametroPeriferico);
}

void PerifericosEstacao::B_ConfLeitorClick(QWidget *pai)
{
    // Only a serial reader can be configured here.
    if (m_estado.parametroPeriferico.TipoLeitor != u"S")
        return;
    // The sequence is: close before the dialog, save the chosen settings, reopen with them, then
    // discard whatever arrived meanwhile. limparBuffers does nothing if the reopen failed.
    if (ComPortLeitor.conectado())
        ComPortLeitor.fechar();
    ConfiguraPortaSerial(ComPortLeitor, pai);
    GravaConfiguracaoPorta(&ComPortLeitor, QString(), ArquivoConfiguracaoPorta);
    ComPortLeitor.abrir();
    ComPortLeitor.limparBuffers();
}

void PerifericosEstacao::ComPortLeitorAfterOpen()
{
    ComPortLeitor.limparBuffers();
}

void PerifericosEstacao::ssClientBalancaError(int &codigo)
{
    // A scale that drops off the network is not the operator's business
    // mid-weighing; the display simply stops changing.
    codigo = 0;
}

void PerifericosEstacao::FechaBalanca()
{
    // Weighing is flagged off before the port closes.
    m_estado.Pesando = false;
    FechaPorta(ComPortBalanca);
}

void PerifericosEstacao::FechaLeitor()
{
    if (m_estado.parametroPeriferico.TipoLeitor == u"S")
        FechaPorta(&ComPortLeitor);
}

void PerifericosEstacao::LiberaBalancas()
{
    // The splitter is detached first, so it holds no port while the list's ports close. Serial
    // entries are closed directly, other entries through FechaPorta, and empty entries are
    // skipped.
    ComDataPacketBalanca.setPorta(nullptr);
    if (FListaDeBalanca) {
        for (auto &componente : *FListaDeBalanca) {
            if (auto *serial = qobject_cast<PortaSerial *>(componente.get())) {
                if (serial->conectado())
                    serial->fechar();
            } else if (componente) {
                FechaPorta(componente.get());
            }
        }
        // Resetting the list lets the next CriaListaDeBalancas rebuild it.
        FListaDeBalanca.reset();
    }
    // ComPortBalanca may point into the list just destroyed, so it goes back to the default port.
    ComPortBalanca = &m_portaBalancaPadrao;
}

} // namespace entrada
