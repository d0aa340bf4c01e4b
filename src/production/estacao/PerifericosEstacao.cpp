#include "production/estacao/PerifericosEstacao.h"

#include "devices/DialogoPortaSerial.h"
#include "devices/Portas.h"
#include "module/Excecoes.h"
#include "module/Mensagens.h"
#include "production/estacao/ComandosEstacao.h"
#include "production/estacao/LeituraBalanca.h"
#include "production/estacao/ModeloEstacao.h"

#include <QAction>

namespace entrada {

namespace {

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

    connect(&ComDataPacketBalanca, &PacoteDados::pacote, this, [this](const QString &texto) {
        executarProtegido([&] { m_leitura.ComDataPacketBalancaPacket(texto); });
    });
    PacoteTcpBalanca.setPorta(&ssClientBalanca);
    connect(&PacoteTcpBalanca, &PacoteDados::pacote, this, [this](const QString &texto) {
        executarProtegido([&] { m_leitura.ssClientBalancaRead(texto); });
    });
    connect(&DataPacketLeitor, &PacoteDados::pacote, this, [this](const QString &texto) {
        executarProtegido([&] { Q_EMIT codigoLido(texto); });
    });
    connect(&ComPortLeitor, &PortaSerial::aposAbrir, this, [this] { ComPortLeitor.limparBuffers(); });
    // A scale that drops off the network or a port that fails is not the
    // operator's business mid-weighing; the display simply stops changing.
    // The reason is kept for the log.
    for (Conexao *c : std::initializer_list<Conexao *>{&ssClientBalanca, &ComPortLeitor, &m_portaBalancaPadrao})
        connect(c, &Conexao::falhou, this, [](const QString &motivo) {
            qWarning("Entrada Produção: %s", qUtf8Printable(motivo));
        });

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
    if (registro.balancaComunicacao == u"S") {
        FechaPorta(&ssClientBalanca);
        const int indice = comLinha ? int(m_qryBalanca.asInteger(QStringLiteral("INDICE"))) : -1;
        Conexao *daLista = BalancaDaLista(indice);
        auto *porta = daLista && daLista->tipo() == Conexao::Tipo::Serial ? static_cast<PortaSerial *>(daLista)
                                                                            : nullptr;
        ComPortBalanca = porta ? porta : &m_portaBalancaPadrao;
        ComDataPacketBalanca.setPorta(ComPortBalanca);
        DefineDelimitadoresBalanca();
        AbrePortaBalanca(porta, registro);
        if (porta) {
            TParametrizacaoPeriferico copia = registro;
            if (comLinha)
                copia.id_parametro_balanca_item = m_qryBalanca.value(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM"));
            DetectaPortaSerialBalanca(m_db, copia, porta);
        }
    } else if (registro.balancaComunicacao == u"I" && !ssClientBalanca.conectado()) {
        FechaPorta(ComPortBalanca);
        DefineDelimitadoresBalanca();
        AbrePortaBalanca(&ssClientBalanca, registro);
        VerificaConexaoBalancaIP(&ssClientBalanca);
    }
}

void PerifericosEstacao::conectarBalancaPadrao()
{
    m_qryBalanca.first();
    ComDataPacketBalanca.setPorta(nullptr);
    m_modelo.parametroPeriferico = CarregaParametrizacaoPeriferico(m_db, CodigoEmpresa, NomeTerminal, itemBalancaAtual());
    if (m_modelo.parametroPeriferico.TerminalSemPortaSerial != 0)
        return;
    if (m_modelo.parametroPeriferico.TipoRotinaBalanca == u"G")
        m_leitura.ConfiguraObjetoBalanca();
    ConectaBalanca(m_modelo.parametroPeriferico);
}

void PerifericosEstacao::AbreLeitorSerial()
{
    if (m_modelo.parametroPeriferico.TipoLeitor == u"S")
        AbrePortaLeitor(&ComPortLeitor, &DataPacketLeitor, m_modelo.parametroPeriferico);
}

void PerifericosEstacao::FechaLeitorSerial()
{
    if (m_modelo.parametroPeriferico.TipoLeitor == u"S" && ComPortLeitor.conectado())
        FechaPorta(&ComPortLeitor);
}

void PerifericosEstacao::B_ConfLeitorClick()
{
    if (m_modelo.parametroPeriferico.TipoLeitor != u"S")
        return;
    if (ComPortLeitor.conectado())
        ComPortLeitor.fechar();
    ConfiguraPortaSerial(ComPortLeitor, m_visao.janelaDialogos());
    GravaConfiguracaoPorta(&ComPortLeitor, QString(), ArquivoConfiguracaoPorta);
    if (!ComPortLeitor.abrir())
        avisar(ComPortLeitor.erro(), TituloAdvertencia);
    ComPortLeitor.limparBuffers();
}

void PerifericosEstacao::BloqueiaLeitor()
{
    if (m_modelo.parametroPeriferico.TipoLeitor == u"S" && ComPortLeitor.conectado())
        ComPortLeitor.setDescartarNulos(true);
}

void PerifericosEstacao::LiberaLeitor()
{
    if (m_modelo.parametroPeriferico.TipoLeitor == u"S" && ComPortLeitor.conectado()) {
        ComPortLeitor.limparBuffers();
        ComPortLeitor.setDescartarNulos(false);
    }
}

void PerifericosEstacao::executarSemDispositivos(const std::function<void()> &janela)
{
    FechaLeitor();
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
    m_modelo.Pesando = false;
    FechaPorta(ComPortBalanca);
}

void PerifericosEstacao::FechaLeitor()
{
    if (m_modelo.parametroPeriferico.TipoLeitor == u"S")
        FechaPorta(&ComPortLeitor);
}

void PerifericosEstacao::LiberaBalancas()
{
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
