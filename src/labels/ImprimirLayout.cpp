/*
 * Prints one label from a TEtiqueta with the layout that lerLayoutEtiqueta reads, all on the
 * connection it is given. ImprimirLayout picks the path from the layout's NOVO_LAYOUT flag. A
 * template layout goes to ImprimirEtiquetaZPL with a parameter list built from kParametros. A
 * record layout has its fields built into one statement over the layout's SQL and run with the
 * label's values; its rows are sent straight to the printer or written to an ArquivoEtiqueta file
 * that is closed and then sent by path. parametrosDaEtiqueta binds only the parameters the
 * layout's SQL declares, and looks some of them up in the database. Every message goes through the
 * display callback, so a caller on another thread can show them on its own terms.
 */
#include "labels/ImprimirLayout.h"

#include "forms/RotinasMensagem.h"
#include "labels/EtiquetaZPL.h"
#include "labels/LayoutEtiqueta.h"
#include "labels/PortasImpressora.h"
#include "labels/SaidaImpressora.h"
#include "module/Rotinas.h"
#include "module/db/Database.h"
#include "module/db/Erros.h"
#include "module/db/Valores.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <memory>
#include <optional>

namespace entrada {

using geracao_etiqueta::TEtiqueta;

namespace {

// ---------------------------------------------------------------- values

// What a layout parameter takes from the label, or from the database.
enum class Origem { Campo, Maquina, Empresa, EmpresaConectada };

// One row of the parameter table: the name as the layout's SQL declares it, its type code, whether
// the record path binds it, and where its value comes from.
struct ParametroEtiqueta {
    const char *nome;
    quint8 tipoDados;
    bool caminhoRegistro; // bound on the record path too (else template layouts only)
    Origem origem;
    // Read only for Origem::Campo; rows with any other origin carry NADA and get their value from
    // the database in parametrosDaEtiqueta.
    QVariant (*valor)(const TEtiqueta &);
};

// Short local names for the TParametrosEtiqueta type codes used in the table's second column.
constexpr quint8 Texto = TParametrosEtiqueta::Texto;
constexpr quint8 Inteiro = TParametrosEtiqueta::Inteiro;
constexpr quint8 Real = TParametrosEtiqueta::Real;
constexpr quint8 DataHora = TParametrosEtiqueta::DataHora;

// Captureless lambdas, so they convert to the plain function pointer the table stores; CAMPO reads
// one member of the label.
#define CAMPO(c) [](const TEtiqueta &e) { return QVariant(e.c); }
#define NADA [](const TEtiqueta &) { return QVariant(); }

// The order here is the order of the built list. Two names can share one source: DATA and
// DATA_PRODUCAO both read dataProducao, and PESO and PESO_LIQUIDO both read pesoLiquido. DATA,
// RASTREABILIDADE, ID_TABELA_PCP and ID_ITEM_TABELA_PCP are bound only for template layouts.
const ParametroEtiqueta kParametros[] = {
    {"ID_LOTE_ENTRADA", Real, true, Origem::Campo, CAMPO(idLoteEntrada)},
    {"NUMERO_CAIXA", Texto, true, Origem::Campo, CAMPO(numeroCaixa)},
    {"ID_IDIOMA", Real, true, Origem::Campo, CAMPO(idIdioma)},
    {"MAQUINA", Texto, true, Origem::Maquina, NADA},
    {"DATA_IMPRESSA", DataHora, true, Origem::Campo, CAMPO(dataImpressa)},
    {"DATA_PRODUCAO", DataHora, true, Origem::Campo, CAMPO(dataProducao)},
    {"DATA", DataHora, false, Origem::Campo, CAMPO(dataProducao)},
    {"PESO", Real, true, Origem::Campo, CAMPO(pesoLiquido)},
    {"NUMERO_LOTE", Real, true, Origem::Campo, CAMPO(numeroLote)},
    {"DATA_VALIDADE", DataHora, true, Origem::Campo, CAMPO(dataValidade)},
    {"QUANTIDADE", Real, true, Origem::Campo, CAMPO(qtdPC)},
    {"CODIGO_PRODUTO", Texto, true, Origem::Campo, CAMPO(codigoProduto)},
    {"TARA_CAIXA", Real, true, Origem::Campo, CAMPO(taraCaixa)},
    {"TARA_EMBALAGEM", Real, true, Origem::Campo, CAMPO(taraEmbalagem)},
    {"PESO_BRUTO", Real, true, Origem::Campo, CAMPO(pesoBruto)},
    {"PESO_LIQUIDO", Real, true, Origem::Campo, CAMPO(pesoLiquido)},
    {"SEQUENCIAL_PRODUTO", Real, true, Origem::Campo, CAMPO(sequencialProduto)},
    {"CODIGO_EMPRESA", Real, true, Origem::Empresa, NADA},
    {"EMPRESA", Real, true, Origem::Empresa, NADA},
    {"CLIENTE", Real, true, Origem::Campo, CAMPO(codigoCliente)},
    {"CODIGO_FABRICA", Texto, true, Origem::Campo, CAMPO(codigoFabricaCodBar)},
    {"PRODUTO_SIMILAR", Texto, true, Origem::Campo, CAMPO(codigoProdutoSimilar)},
    {"SEQUENCIAL_PRODUTO_SIMILAR", Real, true, Origem::Campo, CAMPO(sequencialProdutoSimilar)},
    {"ID_CARCACA_PESAGEM", Real, true, Origem::Campo, CAMPO(idCarcacaPesagem)},
    {"CRACHA", Texto, true, Origem::Campo, CAMPO(cracha)},
    {"DATA_ABATE", DataHora, true, Origem::Campo, CAMPO(dataAbate)},
    {"EMPRESA_CONECTADA", Real, true, Origem::EmpresaConectada, NADA},
    {"ID_PALLET", Real, true, Origem::Campo, CAMPO(idPallet)},
    {"ID_GANCHEIRA", Real, true, Origem::Campo, CAMPO(idGancheira)},
    {"BANDA", Inteiro, true, Origem::Campo, CAMPO(banda)},
    {"RASTREABILIDADE", Texto, false, Origem::Campo, CAMPO(rastreabilidade)},
    {"ID_TABELA_PCP", Real, false, Origem::Campo, CAMPO(idTabelaPcp)},
    {"ID_ITEM_TABELA_PCP", Real, false, Origem::Campo, CAMPO(idItemTabelaPcp)},
};

#undef CAMPO
#undef NADA

// Returns the first column of the first row, or a null QVariant when the statement returns no row.
QVariant primeiroValor(Database &banco, const QString &sql, const Parametros &parametros = {})
{
    const Resultado r = banco.exec(sql, parametros);
    return r.isEmpty() ? QVariant() : r.value(0, 0);
}

// The company of the label: its production line's when it has one, else the
// one the label carries.
QVariant empresaDaEtiqueta(const TEtiqueta &e, Database &banco)
{
    QVariant empresa;
    // A line id of 0 means no line, so no lookup is made and the label's own company is used.
    if (e.idLinhaProducao != 0)
        empresa = primeiroValor(banco, QStringLiteral("SELECT CODIGO_EMPRESA FROM KEVRA_PCP.LINHA_PRODUCAO "
                                                      "WHERE ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"),
                                {{QStringLiteral("ID_LINHA_PRODUCAO"), qlonglong(e.idLinhaProducao)}});
    // The label's codigoEmpresa is also used when the line's company comes back null or blank once
    // trimmed.
    return textoDoValor(empresa).trimmed().isEmpty() ? e.codigoEmpresa : empresa;
}

// The label's values for the parameters the layout's SQL declares.
TParametrosEtiquetaList parametrosDaEtiqueta(const TEtiqueta &e, const QString &sql, bool modelo, Database &banco)
{
    // Only names found among the SQL's declared parameters get a value, so the statement is never
    // given a bind it does not declare.
    const QStringList declarados = converterParametros(sql).nomes;
    TParametrosEtiquetaList lista;
    // The company is looked up at most once per call and shared by CODIGO_EMPRESA and EMPRESA.
    std::optional<QVariant> empresa;
    for (const ParametroEtiqueta &p : kParametros) {
        const QString nome = QString::fromLatin1(p.nome);
        // On the record path (modelo false), rows marked false are skipped even when declared; for
        // example, DATA in a record layout's SQL gets no value from here.
        if ((!modelo && !p.caminhoRegistro) || !declarados.contains(nome))
            continue;
        QVariant valor;
        switch (p.origem) {
        case Origem::Campo:
            valor = p.valor(e);
            break;
        case Origem::Maquina:
            // The workstation's scale parameters, found by its name in upper case.
            valor = textoDoValor(primeiroValor(
                banco,
                QStringLiteral("SELECT ID_PARAMETRO_BALANCA FROM KEVRA_PCP.PARAMETRO_BALANCA "
                               "WHERE UPPER(ESTACAO) = UPPER(:ESTACAO) ORDER BY ID_PARAMETRO_BALANCA "
                               "FETCH FIRST 1 ROW ONLY"),
                {{QStringLiteral("ESTACAO"), ObtemNomeEstacao()}}));
            break;
        case Origem::Empresa:
            if (!empresa)
                empresa = empresaDaEtiqueta(e, banco);
            valor = *empresa;
            break;
        case Origem::EmpresaConectada:
            // The connected company comes from the server function, not from the label.
            valor = primeiroValor(banco, QStringLiteral("SELECT PKG_KEVRA.GET_EMPRESA()"));
            break;
        }
        // A declared parameter is always added, even with a null value, together with its type
        // code.
        lista.Add({nome, valor, p.tipoDados});
    }
    return lista;
}

// Module errors carry their own message text; any other exception contributes its what() text,
// read as UTF-8.
QString textoDoErro(const std::exception &e)
{
    if (const auto *m = dynamic_cast<const ErroModulo *>(&e))
        return m->mensagem();
    return QString::fromUtf8(e.what());
}

// ---------------------------------------------------------------- file

// The label's lines on their way to the port: a file of its own in the KEVRA
// folder of the temporary folder, created new (never an existing file, nor
// one another station or thread holds), closed before it is read, and gone
// when the label is done.
class ArquivoEtiqueta {
public:
    ArquivoEtiqueta() = default;
    // The file is closed and removed on every way out of imprimirRegistros, errors included.
    // Nothing happens when reservar never opened a file.
    ~ArquivoEtiqueta()
    {
        if (m_arquivo) {
            m_arquivo->close();
            m_arquivo->remove();
        }
    }
    // Not copyable, so exactly one owner removes the file.
    ArquivoEtiqueta(const ArquivoEtiqueta &) = delete;
    ArquivoEtiqueta &operator=(const ArquivoEtiqueta &) = delete;

    // "etiqueta_" + the box number; while that name is taken, the box number
    // followed by the time (ddMMyy_HH_mm_ss), eleven times at most, then the
    // silent abort.
    void reservar(const QString &numeroCaixa)
    {
        const QString pasta = QDir(QDir::tempPath()).filePath(QStringLiteral("KEVRA"));
        // mkpath also succeeds when the folder already exists; it fails only when the folder
        // cannot be made.
        if (!QDir().mkpath(pasta))
            throw ErroModulo(QStringLiteral("Não foi possível criar a pasta temporária \"%1\".").arg(pasta));
        // The box number names a file: nothing in it may lead elsewhere.
        QString caixa = numeroCaixa;
        // Any character that is not an ASCII letter or digit, '-' or '_' becomes '_'; for example,
        // "../12" becomes "___12", which cannot reach another folder.
        for (QChar &c : caixa)
            if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-' && c != u'_')
                c = u'_';
        const QString base = QStringLiteral("etiqueta_") + caixa;
        QString nome = base;
        for (int renomeacoes = 0;; ++renomeacoes) {
            auto arquivo = std::make_unique<QFile>(QDir(pasta).filePath(nome));
            // NewOnly refuses a name that already exists, so a file held by another station or
            // thread is never reused or truncated.
            if (arquivo->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                m_arquivo = std::move(arquivo);
                return;
            }
            // Open failed and no file is there, so the name is not merely taken: this is a real
            // error, raised with Qt's text.
            if (!arquivo->exists())
                throw ErroModulo(QStringLiteral("Não foi possível criar o arquivo de etiqueta \"%1\": %2")
                                     .arg(arquivo->fileName(), arquivo->errorString()));
            // The first try uses the plain name and each later try a timed name, so twelve opens
            // fail before the abort.
            if (renomeacoes == 11)
                throw AbortoSilencioso();
            // The time follows the box number with no separator, in the format ddMMyy_HH_mm_ss.
            nome = base + QDateTime::currentDateTime().toString(QStringLiteral("ddMMyy_HH_mm_ss"));
        }
    }

    // Empty until reservar has opened a file.
    QString caminho() const { return m_arquivo ? m_arquivo->fileName() : QString(); }

    // Each line followed by CR LF, in the printers' code page.
    void escrever(const QStringList &linhas)
    {
        QByteArray bytes;
        for (const QString &linha : linhas)
            bytes += codificarEtiqueta(linha) + QByteArrayLiteral("\r\n");
        // A short write counts as a failure, so a partial label file is never taken as written.
        if (m_arquivo->write(bytes) != bytes.size())
            throw ErroModulo(QStringLiteral("Não foi possível gravar o arquivo de etiqueta \"%1\": %2")
                                 .arg(m_arquivo->fileName(), m_arquivo->errorString()));
    }

    // Whether everything written reached the file.
    bool fechar()
    {
        // Requires an open file from reservar. The file must be closed before ImprimirArquivoPorta
        // reads it by path, and a failed flush or any recorded error yields false.
        const bool ok = m_arquivo->flush();
        m_arquivo->close();
        return ok && m_arquivo->error() == QFileDevice::NoError;
    }

private:
    std::unique_ptr<QFile> m_arquivo;
};

// ---------------------------------------------------------------- paths

bool imprimirModelo(const TEtiqueta &etiqueta, const LayoutEtiqueta &layout, Database &banco,
                    const ExibirMensagemSincronizada &exibir)
{
    try {
        // modelo true, so the parameters reserved for template layouts are included too.
        const TParametrosEtiquetaList lista = parametrosDaEtiqueta(etiqueta, layout.sql, true, banco);
        return ImprimirEtiquetaZPL(lista, etiqueta.portaImpressora, etiqueta.idLayoutImpressao, banco);
    } catch (const AbortoSilencioso &) {
        // Rethrown before the generic handler, so a silent abort is never turned into a message.
        throw;
    } catch (const std::exception &e) {
        // Any other failure is shown at font size 20 with the error sound, and the label counts as
        // not printed.
        exibir({textoDoErro(e), 20, true});
        return false;
    }
}

// The three flags decide what happens after the try block: impresso is the result, and
// enviarArquivo lets the closed file go to the port.
bool imprimirRegistros(const TEtiqueta &etiqueta, const LayoutEtiqueta &layout, Database &banco,
                       const ExibirMensagemSincronizada &exibir)
{
    const QString numero = QString::number(layout.id);
    bool impresso = false;
    bool envioDireto = false; // the label's "U" fields send it straight to the printer
    bool enviarArquivo = false;
    ArquivoEtiqueta arquivo;
    try {
        // The file is reserved before the active check, so a failure to create it is reported for
        // an inactive layout as well.
        arquivo.reservar(etiqueta.numeroCaixa);
        if (!layout.ativo) {
            exibir({QStringLiteral("O Layout Informado(") + numero
                        + QStringLiteral(") encontra-se inativo! Por favor, verifique!"),
                    20, true});
            throw AbortoSilencioso();
        }
        // The label's values for the record path are turned into the binds of layout.sql.
        const Parametros parametros =
            parametrosDoLayout(parametrosDaEtiqueta(etiqueta, layout.sql, false, banco), layout.sql, layout.id);
        // The column names and kinds of the layout's SQL, which decide how each variable field is
        // formatted.
        const ColunasOrigem colunas = abrirColunasOrigem(banco, layout.sql, parametros);
        QString instrucao;
        ColunasEtiqueta colunasEtiqueta{layout.id, {}};
        // Fields whose column is of an unsupported kind add nothing. envioDireto becomes true as
        // soon as any appended column is a UNICODE one.
        const auto MontarCampo = [&](const CampoLayout &campo) {
            envioDireto |= acrescentarColuna(
                instrucao, expressaoCampo(campo, colunas, VarianteImpressao::Thread, layout.id), colunasEtiqueta);
        };
        for (const CampoLayout &campo : layout.campos)
            MontarCampo(campo);
        // One statement with every field's column over the layout's SQL as a subquery, run with
        // the same binds.
        const Resultado linhas = banco.exec(fecharInstrucaoEtiqueta(instrucao, layout.sql), parametros);

        // No row: the message lists each parameter as name = value, separated by CR, then the
        // count. Nothing is sent, and the file is only removed.
        if (linhas.isEmpty()) {
            QString texto = QStringLiteral("Etiqueta não impressa, faça a pesagem novamente.Layout (") + numero
                            + QStringLiteral(") ! Parametros: ");
            for (const auto &[nome, valor] : parametros)
                texto += nome + QStringLiteral(" = ") + textoDoValor(valor) + u'\r';
            texto += QStringLiteral("Total parametros: ") + QString::number(parametros.size());
            exibir({texto, 20, true});
        } else if (envioDireto) {
            // impresso is set only when EnviarImpressora returns without raising.
            EnviarImpressora(textoEnvioDireto(linhas, colunasEtiqueta), etiqueta.portaImpressora);
            impresso = true;
        } else {
            arquivo.escrever(linhasEtiqueta(linhas, colunasEtiqueta));
            // A close that reports a failure leaves enviarArquivo false, so nothing is sent and
            // the result is false.
            enviarArquivo = arquivo.fechar();
        }
    } catch (const std::exception &e) {
        // Nothing goes to the printer after an error: a half-written label
        // must not pass for printed.
        impresso = enviarArquivo = false;
        // This message uses font size 9, unlike the others at 20.
        exibir({QStringLiteral("Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\r") + numero
                    + QStringLiteral(" - ") + layout.descricao + QStringLiteral("!\r\r") + textoDoErro(e),
                9, true});
    }

    // The use date is recorded for any nonzero id, after success or error, and before the file is
    // sent. It runs outside the try, so its failures are not caught here.
    if (layout.id != 0)
        SetarDataUtilizacaoLayout(banco.alias(), layout.id);
    // The send runs after the try block, while the file still exists; the destructor removes it
    // only on return. The label counts as printed only when ImprimirArquivoPorta returns 0.
    if (enviarArquivo)
        impresso = ImprimirArquivoPorta(arquivo.caminho(), etiqueta.portaImpressora,
                                        [&](const QString &mensagem) { exibir({mensagem, 20, true}); })
                   == 0;
    return impresso;
}

} // namespace

bool ImprimirLayout(const TEtiqueta &etiqueta, Database &banco, const ExibirMensagemSincronizada &exibirMensagem)
{
    // Without a callback, messages are shown right away with ExibeMensagemPadrao, which suits
    // callers on the window thread.
    const ExibirMensagemSincronizada exibir =
        exibirMensagem ? exibirMensagem : [](const MensagemThread &m) {
            ExibeMensagemPadrao(m.texto, m.tamanhoFonte, m.disparaSomErro);
        };
    const qint64 numero = etiqueta.idLayoutImpressao;
    // Empty when the layout query returns no row for this id.
    const std::optional<LayoutEtiqueta> layout = lerLayoutEtiqueta(banco, numero);
    if (!layout) {
        exibir({QStringLiteral("Verifique a existência do Layout Informado(") + QString::number(numero)
                    + QStringLiteral(")!"),
                20, true});
        throw AbortoSilencioso();
    }
    // modelo is true only when NOVO_LAYOUT is exactly 1.
    return layout->modelo ? imprimirModelo(etiqueta, *layout, banco, exibir)
                          : imprimirRegistros(etiqueta, *layout, banco, exibir);
}

} // namespace entrada
