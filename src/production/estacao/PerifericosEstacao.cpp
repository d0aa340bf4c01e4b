#include "production/estacao/PerifericosEstacao.h"

#include "devices/DialogoPortaSerial.h"
#include "devices/Portas.h"
#include "module/Excecoes.h"
#include "module/Mensagens.h"
#include "module/db/Database.h"
#include "module/db/Erros.h"
#include "production/estacao/ComandosEstacao.h"
#include "production/estacao/LeituraBalanca.h"
#include "production/estacao/ModeloEstacao.h"

#include <QAbstractSocket>
#include <QAction>
#include <QSerialPort>
#include <sys/ioctl.h>
#include <algorithm>

namespace entrada {

namespace {

// Bytes the system holds for a reader's line that Qt has not read yet. Only
// then is the device asked to read them: asking an idle socket or port to
// wait, even for no time, reports a time-out as the connection's error.
int pendentesNoSistema(QIODevice &dispositivo)
{
    int fd = -1;
    if (auto *socket = qobject_cast<QAbstractSocket *>(&dispositivo))
        fd = int(socket->socketDescriptor());
    else if (auto *serial = qobject_cast<QSerialPort *>(&dispositivo))
        fd = serial->handle();
    int n = 0;
    if (fd < 0 || ::ioctl(fd, FIONREAD, &n) != 0)
        return 0;
    return n;
}

// Connection key of a scale item: its serial port, or its address.
const char *const ChaveConexao =
    "coalesce(%1.porta, coalesce(%1.ip, '') || coalesce(':' || %1.ip_porta, ''))";

QString sqlListaBalancas()
{
    const QString chave = QString::fromLatin1(ChaveConexao);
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

// Whether a code could have come from a barcode: printable characters, and
// the separators readers send (a tab, line breaks, the group separator of
// GS1 codes). Line noise is anything else.
bool codigoLegivel(const QString &codigo)
{
    for (QChar c : codigo) {
        const char16_t u = c.unicode();
        if ((u < 0x20 || u > 0x7E) && u != u'\t' && u != u'\r' && u != u'\n' && u != 0x1D)
            return false;
    }
    return true;
}

} // namespace

PerifericosEstacao::PerifericosEstacao(Database &db, ModeloEstacao &modelo, LeituraBalanca &leitura,
                                       VisaoPerifericos &visao, ComandosEstacao &comandos, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_modelo(modelo)
    , m_leitura(leitura)
    , m_visao(visao)
    , m_qryBalanca(db)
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

    // A frame is read after the device's delivery has returned: a message
    // the reading raises (a refusal of automatic weighing) then waits for
    // the operator without holding the device, whose next frames keep
    // coming (Qt delivers none while the last delivery is still handled),
    // keep the display current and the scale known to be alive.
    connect(
        &ComDataPacketBalanca, &PacoteDados::pacote, this,
        [this](const QString &texto) { executarProtegido([&] { m_leitura.ComDataPacketBalancaPacket(texto); }); },
        Qt::QueuedConnection);
    PacoteTcpBalanca.setPorta(&ssClientBalanca);
    connect(
        &PacoteTcpBalanca, &PacoteDados::pacote, this,
        [this](const QString &texto) { executarProtegido([&] { m_leitura.ssClientBalancaRead(texto); }); },
        Qt::QueuedConnection);
    DataPacketLeitor.divisor().setCapacidade(TamanhoMaximoCodigo);
    connect(&DataPacketLeitor, &PacoteDados::pacote, this, [this](const QString &texto) {
        executarProtegido([&] { codigoRecebido(texto); });
    });
    connect(&DataPacketLeitor, &PacoteDados::pacoteExcedido, this, [this] {
        leituraDescartada(QStringLiteral("Leitura do leitor descartada: mais de %1 caracteres sem o final do código.\r"
                                         "Leia a etiqueta novamente.")
                              .arg(TamanhoMaximoCodigo));
    });
    connect(&ComPortLeitor, &PortaSerial::aposAbrir, this, [this] { ComPortLeitor.limparBuffers(); });
    // Every failure's reason goes to the log; the operator hears of a
    // scale or reader lost through the watch below, once per outage.
    for (Conexao *c : std::initializer_list<Conexao *>{&ssClientBalanca, &ComPortLeitor, &ssClientLeitor,
                                                       &m_portaBalancaPadrao})
        connect(c, &Conexao::falhou, this, [](const QString &motivo) {
            qWarning("Entrada Produção: %s", qUtf8Printable(motivo));
        });

    connect(&m_vigia, &QTimer::timeout, this, [this] { executarProtegido([this] { vigiarBalanca(); }); });
    connect(&m_reconexaoBalanca, &ReconexaoAutomatica::caiu, this,
            [this](const QString &motivo) { executarProtegido([&] { balancaCaiu(motivo); }); });
    connect(&m_reconexaoBalanca, &ReconexaoAutomatica::restabelecida, this, [this] {
        m_desdeConexao.restart();
        // A Prix scale speaks only when asked: being connected is all it shows.
        if (m_modelo.prix() && vigiandoBalanca())
            m_modelo.setBalancaSemComunicacao(false);
    });
    connect(&m_modelo, &ModeloEstacao::comunicacaoBalancaMudou, this, [this](bool sem) {
        if (!sem)
            m_balancaAvisada = false;
    });
    connect(&m_reconexaoLeitor, &ReconexaoAutomatica::caiu, this, &PerifericosEstacao::leitorCaiu);
    connect(&m_reconexaoLeitor, &ReconexaoAutomatica::restabelecida, this, [this] { m_leitorAvisado = false; });

    QAction *leitor = comandos.criar(Comando::ConfigurarLeitor, QT_TRANSLATE_NOOP("entrada::ComandosEstacao", "&Leitor"));
    comandos.dica(leitor, QT_TRANSLATE_NOOP("entrada::ComandosEstacao", "Configurar o leitor serial"));
    connect(leitor, &QAction::triggered, this, [this] { executarProtegido([this] { B_ConfLeitorClick(); }); });
}

PerifericosEstacao::~PerifericosEstacao()
{
    LiberaBalancas();
}

bool PerifericosEstacao::temLinhaBalanca() const
{
    return m_qryBalanca.isOpen() && !m_qryBalanca.isEmpty();
}

qint32 PerifericosEstacao::itemBalancaAtual() const
{
    return temLinhaBalanca() ? qint32(m_qryBalanca.asInteger(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM"))) : 0;
}

void PerifericosEstacao::AbreListaBalancas()
{
    m_qryBalanca.close();
    m_qryBalanca.setSql(sqlListaBalancas());
    m_qryBalanca.bind(QStringLiteral("CODIGO_EMPRESA"), CodigoEmpresa);
    m_qryBalanca.bind(QStringLiteral("NOME_ESTACAO"), NomeTerminal);
    m_qryBalanca.open();
    QList<QPair<QString, QVariant>> balancas;
    for (int i = 0; i < m_qryBalanca.rowCount(); ++i)
        balancas.append({m_qryBalanca.valueAt(i, QStringLiteral("DESCRICAO_BALANCA")).toString(),
                         m_qryBalanca.valueAt(i, QStringLiteral("ID_PARAMETRO_BALANCA_ITEM"))});
    m_visao.listarBalancas(balancas);
    m_qryBalanca.first();
}

void PerifericosEstacao::CriaListaDeBalancas()
{
    if (FListaDeBalanca)
        return;
    FListaDeBalanca.emplace();
    Query q(m_db);
    q.setSql(QString::fromLatin1(SqlConexoesBalanca));
    q.bind(QStringLiteral("CODIGO_EMPRESA"), CodigoEmpresa);
    q.bind(QStringLiteral("NOME_ESTACAO"), NomeTerminal);
    q.open();
    if (q.isEmpty()) {
        avisar(QStringLiteral("ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique."));
        return;
    }
    for (; !q.eof(); q.next()) {
        m_modelo.parametroPeriferico = CarregaParametrizacaoPeriferico(
            m_db, CodigoEmpresa, NomeTerminal, qint32(q.asInteger(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM"))));
        const QString comunicacao = m_modelo.parametroPeriferico.balancaComunicacao;
        std::unique_ptr<Conexao> componente;
        if (comunicacao == u"S")
            componente = std::make_unique<PortaSerial>();
        else if (comunicacao == u"I")
            componente = std::make_unique<ClienteTcp>();
        if (componente)
            connect(componente.get(), &Conexao::falhou, this, [](const QString &motivo) {
                qWarning("Entrada Produção: %s", qUtf8Printable(motivo));
            });
        // An item of unknown kind still takes its place (empty), so that the
        // list positions keep matching the scale list's INDICE.
        FListaDeBalanca->push_back(std::move(componente));
    }
}

void PerifericosEstacao::ExibeSelecaoBalanca()
{
    const bool comBalanca = m_modelo.modoBalanca();
    m_visao.mostrarSelecaoBalanca(comBalanca, !(temLinhaBalanca() && m_qryBalanca.rowCount() == 1));
}

void PerifericosEstacao::mostrarPesagemAutomatica(bool visivel)
{
    m_visao.mostrarPesagemAutomatica(visivel);
}

void PerifericosEstacao::cmbBalancaClick()
{
    ComDataPacketBalanca.setPorta(nullptr);

    if (!temLinhaBalanca())
        return;
    const QVariant item = m_visao.balancaEscolhida();
    if (!item.isNull())
        m_qryBalanca.locate(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM"), item);
    m_modelo.parametroPeriferico = CarregaParametrizacaoPeriferico(m_db, CodigoEmpresa, NomeTerminal, itemBalancaAtual());

    const TParametrizacaoPeriferico &p = m_modelo.parametroPeriferico;
    if (p.TerminalSemPortaSerial != 0)
        return;
    if (p.TipoRotinaBalanca == u"G")
        m_leitura.ConfiguraObjetoBalanca();
    ConectaBalanca(p);
    if (p.protocoloBalancaPrix == 1) {
        m_visao.mostrarAguardandoPesagem(true);
        m_modelo.setPesagemAutomatica(false);
        m_visao.mostrarPesagemAutomatica(false);
    } else {
        if (permitePesagemAutomatica) {
            m_visao.mostrarPesagemAutomatica(true);
            m_modelo.setPesagemAutomatica(true);
        }
        m_visao.mostrarAguardandoPesagem(false);
    }
}

Conexao *PerifericosEstacao::BalancaDaLista(int indice) const
{
    if (!FListaDeBalanca || indice < 0 || indice >= int(FListaDeBalanca->size()))
        return nullptr;
    return (*FListaDeBalanca)[std::size_t(indice)].get();
}

void PerifericosEstacao::DefineDelimitadoresBalanca()
{
    const TParametrizacaoPeriferico &p = m_modelo.parametroPeriferico;
    ComDataPacketBalanca.setInicio(textoDoCaracter(p.CaracterInicio));
    ComDataPacketBalanca.setFim(textoDoCaracter(p.CaracterFim));
    PacoteTcpBalanca.setInicio(textoDoCaracter(p.CaracterInicio));
    PacoteTcpBalanca.setFim(textoDoCaracter(p.CaracterFim));
}

void PerifericosEstacao::ConectaBalanca(const TParametrizacaoPeriferico &registro)
{
    const bool comLinha = temLinhaBalanca();
    const QVariant item = registro.id_parametro_balanca_item;
    if (registro.balancaComunicacao == u"S") {
        pararBalanca();
        FechaPorta(&ssClientBalanca);
        const int indice = comLinha ? int(m_qryBalanca.asInteger(QStringLiteral("INDICE"))) : -1;
        Conexao *daLista = BalancaDaLista(indice);
        auto *porta = daLista && daLista->tipo() == Conexao::Tipo::Serial ? static_cast<PortaSerial *>(daLista)
                                                                            : nullptr;
        ComPortBalanca = porta ? porta : &m_portaBalancaPadrao;
        ComDataPacketBalanca.setPorta(ComPortBalanca);
        DefineDelimitadoresBalanca();
        bool avisado = false;
        AbrePortaBalanca(porta, registro, &avisado);
        bool naoLocalizada = false;
        if (porta) {
            TParametrizacaoPeriferico copia = registro;
            if (comLinha)
                copia.id_parametro_balanca_item = m_qryBalanca.value(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM"));
            DetectaPortaSerialBalanca(m_db, copia, porta, &naoLocalizada);
        }
        if (avisado || naoLocalizada)
            m_balancaAvisada = true;
        if (!porta || registro.PortaComunicacao.trimmed().isEmpty())
            return;
        // The search leaves the port on the last name it tried, which did not
        // answer: the scale is looked for again where it is configured.
        if (naoLocalizada)
            porta->fechar();
        manterBalanca(porta, porta->conectado() ? porta->nome() : registro.PortaComunicacao, item);
        if (!porta->conectado())
            balancaCaiu(porta->erro().isEmpty() ? QStringLiteral("a porta não abriu") : porta->erro());
    } else if (registro.balancaComunicacao == u"I") {
        const bool mesmaBalanca = ssClientBalanca.host() == registro.balancaIP
            && ssClientBalanca.porta() == quint16(registro.balancaIpPorta);
        // Another item of the list on the same address is the same scale: its
        // connection stays, with this item's frame delimiters. Any other
        // scale replaces the one connected.
        if ((ssClientBalanca.conectado() || ssClientBalanca.conectando()) && mesmaBalanca) {
            DefineDelimitadoresBalanca();
            if (m_reconexaoBalanca.mantendo())
                m_itemMantido = item;
            else
                manterBalanca(&ssClientBalanca, QString(), item);
            return;
        }
        pararBalanca();
        FechaPorta(ComPortBalanca);
        DefineDelimitadoresBalanca();
        bool avisado = false;
        AbrePortaBalanca(&ssClientBalanca, registro, &avisado);
        if (avisado) {
            m_balancaAvisada = true;
            return; // no address to connect to
        }
        ++m_verificacoesPendentes;
        VerificaConexaoBalancaIP(&ssClientBalanca, [this](bool conectou) {
            --m_verificacoesPendentes;
            if (conectou)
                return;
            // The operator has just been warned that the scale is unavailable.
            m_balancaAvisada = true;
            if (vigiandoBalanca())
                m_modelo.setBalancaSemComunicacao(true);
        });
        manterBalanca(&ssClientBalanca, QString(), item);
    }
}

void PerifericosEstacao::conectarBalancaPadrao()
{
    m_qryBalanca.first();
    ComDataPacketBalanca.setPorta(nullptr);
    m_modelo.parametroPeriferico = CarregaParametrizacaoPeriferico(m_db, CodigoEmpresa, NomeTerminal, itemBalancaAtual());
    const TParametrizacaoPeriferico &p = m_modelo.parametroPeriferico;
    if (p.TerminalSemPortaSerial != 0)
        return;
    if (p.TipoRotinaBalanca == u"G")
        m_leitura.ConfiguraObjetoBalanca();
    // The scale list's own step has just connected this scale, and it is
    // kept connected since: connecting it again would only repeat its
    // warnings and hold the window up.
    if (balancaMantida(p)) {
        if (p.balancaComunicacao == u"S")
            ComDataPacketBalanca.setPorta(ComPortBalanca);
        DefineDelimitadoresBalanca();
        return;
    }
    ConectaBalanca(p);
}

bool PerifericosEstacao::balancaMantida(const TParametrizacaoPeriferico &registro) const
{
    const Conexao *c = m_reconexaoBalanca.conexao();
    if (!c || m_itemMantido.isNull() || m_itemMantido.toDouble() != registro.id_parametro_balanca_item.toDouble())
        return false;
    return registro.balancaComunicacao == (c->tipo() == Conexao::Tipo::Tcp ? u"I" : u"S");
}

void PerifericosEstacao::manterBalanca(Conexao *conexao, const QString &nomeSerial, const QVariant &item)
{
    m_itemMantido = item;
    m_desdeConexao.restart();
    m_reconexaoBalanca.manter(conexao, [conexao, nomeSerial] { return ReabrePortaBalanca(conexao, nomeSerial); });
    const qint64 limite = silencioMaximoBalancaMs();
    if (limite > 0)
        m_vigia.start(int(std::clamp<qint64>(limite / 4, 20, 500)));
    else
        m_vigia.stop();
}

void PerifericosEstacao::pararBalanca()
{
    m_reconexaoBalanca.parar();
    m_vigia.stop();
    m_itemMantido = QVariant();
}

qint64 PerifericosEstacao::silencioMaximoBalancaMs()
{
    if (!m_silencioMaximo) {
        try {
            m_silencioMaximo = m_db.duracao(QStringLiteral("SCALE TIMEOUT"), SilencioMaximoPadraoMs);
        } catch (const ErroModulo &erro) {
            m_silencioMaximo = SilencioMaximoPadraoMs;
            avisar(erro.mensagem());
        }
    }
    return *m_silencioMaximo;
}

void PerifericosEstacao::setSilencioMaximoBalancaMs(qint64 ms)
{
    m_silencioMaximo = ms;
}

// Watched only while the station weighs from the scale device: in the
// reader and manual modes, or with a scale file, its weight is not used.
bool PerifericosEstacao::vigiandoBalanca() const
{
    return m_reconexaoBalanca.mantendo() && m_modelo.modoBalanca() && !balancaPorArquivo
        && m_modelo.parametroPeriferico.TerminalSemPortaSerial == 0;
}

// No whole frame for longer than allowed: the weight is not current, and a
// connection that is open but says nothing (a network that went silent, an
// adapter that hung) is dropped and made again. A Prix scale is silent until
// asked; only a connection of its that never comes up is made again.
void PerifericosEstacao::vigiarBalanca()
{
    const qint64 limite = silencioMaximoBalancaMs();
    if (limite <= 0 || !vigiandoBalanca())
        return;
    qint64 idade = m_desdeConexao.elapsed();
    const qint64 desdeQuadro = m_modelo.msDesdeUltimoQuadro();
    if (desdeQuadro >= 0)
        idade = qMin(idade, desdeQuadro);
    if (idade <= limite)
        return;
    const Conexao *c = m_reconexaoBalanca.conexao();
    if (m_modelo.prix()) {
        if (c && c->conectando()) {
            m_desdeConexao.restart();
            m_reconexaoBalanca.derrubar();
        }
        return;
    }
    m_desdeConexao.restart();
    balancaCaiu(QStringLiteral("nenhuma leitura em %1 s").arg(QString::number(double(limite) / 1000.0, 'g', 3)));
    m_reconexaoBalanca.derrubar();
}

void PerifericosEstacao::balancaCaiu(const QString &motivo)
{
    m_motivoBalanca = motivo;
    if (!vigiandoBalanca())
        return;
    m_modelo.setBalancaSemComunicacao(true);
    agendarAvisoBalanca();
}

// Told after the event that found it out has been dealt with: a message box
// waits for the operator, and the connection's own signal must not.
void PerifericosEstacao::agendarAvisoBalanca()
{
    if (m_avisoBalancaAgendado)
        return;
    m_avisoBalancaAgendado = true;
    QTimer::singleShot(0, this, [this] {
        m_avisoBalancaAgendado = false;
        executarProtegido([this] { avisarBalanca(); });
    });
}

// Once for each outage: not again until the scale has sent a whole frame,
// nor when a connection warning has just told the operator.
void PerifericosEstacao::avisarBalanca()
{
    if (!vigiandoBalanca() || !m_modelo.balancaSemComunicacao() || m_balancaAvisada || m_verificacoesPendentes > 0)
        return;
    m_balancaAvisada = true;
    const Conexao *c = m_reconexaoBalanca.conexao();
    avisar(QStringLiteral("Sem comunicação com a balança \"%1\" (%2).\rNenhum peso pode ser confirmado até a balança "
                          "voltar a enviar leituras; a estação se reconecta sozinha.")
               .arg(c ? c->descricao() : QString(), m_motivoBalanca),
           TituloAdvertencia);
}

Conexao *PerifericosEstacao::conexaoLeitor()
{
    const QString &tipo = m_modelo.parametroPeriferico.TipoLeitor;
    if (tipo == u"S")
        return &ComPortLeitor;
    if (tipo == u"I")
        return &ssClientLeitor;
    return nullptr;
}

void PerifericosEstacao::AbreLeitorSerial()
{
    const QString &tipo = m_modelo.parametroPeriferico.TipoLeitor;
    bool avisado = false;
    if (tipo == u"S") {
        AbrePortaLeitor(&ComPortLeitor, &DataPacketLeitor, m_modelo.parametroPeriferico, &avisado);
    } else if (tipo == u"I") {
        // An address that cannot be read is not worth trying again.
        if (!AbreLeitorRede(&ssClientLeitor, &DataPacketLeitor, m_modelo.parametroPeriferico, &avisado)) {
            m_reconexaoLeitor.parar();
            return;
        }
    } else {
        return;
    }
    if (avisado)
        m_leitorAvisado = true;
    manterLeitor();
}

void PerifericosEstacao::manterLeitor()
{
    if (m_modelo.parametroPeriferico.TipoLeitor == u"I") {
        m_reconexaoLeitor.manter(&ssClientLeitor, [this] { return ssClientLeitor.abrir(); });
        return;
    }
    m_reconexaoLeitor.manter(&ComPortLeitor, [this] {
        return ReabrePortaLeitor(&ComPortLeitor, &DataPacketLeitor, m_modelo.parametroPeriferico);
    });
}

void PerifericosEstacao::leitorCaiu(const QString &motivo)
{
    if (m_leitorAvisado)
        return;
    m_leitorAvisado = true;
    const bool rede = m_modelo.parametroPeriferico.TipoLeitor == u"I";
    const QString texto = rede ? QStringLiteral("O leitor de rede \"%1\" não está respondendo (%2).\rA estação se "
                                                "conecta a ele sozinha quando ele voltar.")
                                     .arg(m_modelo.parametroPeriferico.PortaComunicacaoLeitor.trimmed(), motivo)
                               : QStringLiteral("O leitor serial \"%1\" parou de responder (%2).\rA estação volta a "
                                                "usá-lo sozinha quando ele for reconectado.")
                                     .arg(ComPortLeitor.nome(), motivo);
    QTimer::singleShot(0, this, [texto] { executarProtegido([&] { avisar(texto, TituloAdvertencia); }); });
}

void PerifericosEstacao::codigoRecebido(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return;
    if (!codigoLegivel(texto)) {
        leituraDescartada(QStringLiteral("Leitura do leitor descartada: chegaram caracteres que não são de um código "
                                         "de barras.\rVerifique o leitor e leia a etiqueta novamente."));
        return;
    }
    m_leituraDescartadaAvisada = false;
    Q_EMIT codigoLido(texto);
}

// Noise comes in bursts: the operator hears of a burst once, and again only
// after a good code.
void PerifericosEstacao::leituraDescartada(const QString &texto)
{
    if (m_leituraDescartadaAvisada)
        return;
    m_leituraDescartadaAvisada = true;
    QTimer::singleShot(0, this, [texto] { executarProtegido([&] { avisar(texto, TituloAdvertencia); }); });
}

void PerifericosEstacao::FechaLeitorSerial()
{
    FechaLeitor();
}

void PerifericosEstacao::B_ConfLeitorClick()
{
    if (m_modelo.parametroPeriferico.TipoLeitor != u"S")
        return;
    m_reconexaoLeitor.parar();
    if (ComPortLeitor.conectado())
        ComPortLeitor.fechar();
    ConfiguraPortaSerial(ComPortLeitor, m_visao.janelaDialogos());
    GravaConfiguracaoPorta(&ComPortLeitor, QString(), ArquivoConfiguracaoPorta);
    if (!ComPortLeitor.abrir())
        avisar(ComPortLeitor.erro(), TituloAdvertencia);
    ComPortLeitor.limparBuffers();
    // Kept on the port the operator chose.
    m_reconexaoLeitor.manter(&ComPortLeitor, [this] { return ComPortLeitor.abrir(); });
}

void PerifericosEstacao::BloqueiaLeitor()
{
    if (m_modelo.parametroPeriferico.TipoLeitor == u"S" && ComPortLeitor.conectado())
        ComPortLeitor.setDescartarNulos(true);
}

void PerifericosEstacao::LiberaLeitor()
{
    Conexao *leitor = conexaoLeitor();
    if (!leitor || !leitor->conectado())
        return;
    // Qt does not deliver a device's data again while its last delivery is
    // still being handled, and nothing is read at all while the window
    // thread waits on the database or a printer: what the reader sent
    // meanwhile waits unread, part in our buffer and part still in the
    // system's. All of it is read out now (up to a read's limit), thrown
    // away, and its codes named, so that the operator can be told to read
    // them again; nothing is flushed unseen.
    QIODevice &dispositivo = leitor->dispositivo();
    QByteArray pendente = dispositivo.read(Conexao::LimiteLeitura);
    while (pendente.size() < Conexao::LimiteLeitura && pendentesNoSistema(dispositivo) > 0
           && dispositivo.waitForReadyRead(0))
        pendente += dispositivo.read(Conexao::LimiteLeitura - pendente.size());
    pendente.replace('\0', QByteArray());
    DivisorPacotes divisor = DataPacketLeitor.divisor();
    const QList<QByteArray> codigos = divisor.receber(pendente);
    // Past the limit it was a flood: the rest is thrown away with it.
    if (pendente.size() >= Conexao::LimiteLeitura)
        leitor->limparBuffers();
    // The beginning of a code would otherwise be glued to the next one read.
    DataPacketLeitor.divisor().limpar();
    if (leitor == &ComPortLeitor)
        ComPortLeitor.setDescartarNulos(false);
    for (const QByteArray &c : codigos) {
        const QString codigo = QString::fromLatin1(c);
        if (!codigo.trimmed().isEmpty() && codigoLegivel(codigo))
            Q_EMIT codigoDescartado(codigo);
    }
}

void PerifericosEstacao::executarSemDispositivos(const std::function<void()> &janela)
{
    FechaLeitor();
    pararBalanca();
    ComDataPacketBalanca.setPorta(nullptr);
    FechaPorta(&ssClientBalanca);
    FechaPorta(ComPortBalanca);
    const auto reconectar = [this] {
        AbreLeitorSerial();
        ConectaBalanca(m_modelo.parametroPeriferico);
    };
    try {
        janela();
    } catch (...) {
        reconectar();
        throw;
    }
    reconectar();
}

void PerifericosEstacao::FechaBalanca()
{
    m_modelo.setPesando(false);
    pararBalanca();
    FechaPorta(ComPortBalanca);
}

void PerifericosEstacao::FechaLeitor()
{
    if (Conexao *leitor = conexaoLeitor()) {
        m_reconexaoLeitor.parar();
        FechaPorta(leitor);
        // A network reader still connecting is let go too.
        leitor->fechar();
    }
}

void PerifericosEstacao::LiberaBalancas()
{
    pararBalanca();
    m_reconexaoLeitor.parar();
    ComDataPacketBalanca.setPorta(nullptr);
    if (FListaDeBalanca) {
        for (auto &componente : *FListaDeBalanca) {
            // A serial scale is let go without remembering its settings.
            if (componente && componente->tipo() == Conexao::Tipo::Serial)
                componente->fechar();
            else
                FechaPorta(componente.get());
        }
        FListaDeBalanca.reset();
    }
    ComPortBalanca = &m_portaBalancaPadrao;
}

} // namespace entrada
