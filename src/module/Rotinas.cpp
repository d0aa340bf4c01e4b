/*
 * Implements the shared data routines. Most of them open a Query, run one statement and read the
 * first row by column name or position. ProximoValorSequence instead goes through the Database
 * registered under the Data_Base alias and turns its errors into the module's messages. The rest
 * are pure helpers: the station-name decision, hex decoding, text substitution over a query's SQL
 * lines, the modified-record check and the clock rule.
 */
#include "module/Rotinas.h"

#include "module/db/Database.h"
#include "module/db/Erros.h"
#include "module/db/Query.h"
#include "module/db/Valores.h"

#include <QSysInfo>

namespace entrada {

QString UsuarioConectado()
{
    Query q;
    // The alias is quoted so the server keeps it upper-case, which is the name asString looks the
    // column up by.
    q.setSql(QStringLiteral(R"(select upper(session_user) "USER")"));
    q.open();
    return q.asString(QStringLiteral("USER"));
}

QVariant BuscaCampo(const QString &tabela, const QString &coluna, const QString &colunaChave,
                    const QString &condicao, const QVariant &valorChave)
{
    Query q;
    q.setSql(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM ") + tabela
             + QStringLiteral(" WHERE ") + colunaChave + QStringLiteral(" = :1"));
    // The condition is wrapped in parentheses, so an OR inside it cannot escape the key filter:
    // "A=1 OR B=2" becomes "AND (A=1 OR B=2)".
    if (!condicao.isEmpty())
        q.addLine(QStringLiteral("AND (") + condicao + u')');
    q.bind(QStringLiteral("1"), textoDoValor(valorChave));
    q.open();
    if (q.isEmpty())
        return {};
    // Only the first column of the first row is returned; any further rows are ignored.
    return q.value(0);
}

QVariant ConfigKevra(const QString &coluna)
{
    Query q;
    q.setSql(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM KEVRA.CONFIG_KEVRA"));
    q.open();
    if (q.isEmpty())
        return {};
    return q.value(0);
}

int EmpresaAtual()
{
    Query q;
    q.setSql(QStringLiteral(R"(select pkg_kevra.get_empresa() "EMPRESA")"));
    q.open();
    return int(q.asInteger(QStringLiteral("EMPRESA")));
}

qint64 ProximoValorSequence(const QString &nome)
{
    const QString limpo = nome.trimmed();
    try {
        // The lookup is by alias on every call; the registry upper-cases aliases, so the case of
        // the name does not matter.
        Database *db = Database::byAlias(QStringLiteral("Data_Base"));
        if (!db)
            throw ErroModulo(QStringLiteral("Banco de dados \"Data_Base\" não encontrado."));
        return db->umaLinha(QStringLiteral(R"(SELECT nextval(cast(:NOME as regclass)) "SEQUENCIAL")"),
                            {{QStringLiteral("NOME"), limpo}})
            .inteiro(QStringLiteral("SEQUENCIAL"));
    } catch (const ErroBanco &e) {
        // The lost-connection error is reworded to name the sequence, but it keeps the original
        // SQLSTATE and uncertain-write flag.
        if (e.conexaoPerdida())
            throw ErroBanco(QStringLiteral("A conexão com o banco de dados foi perdida ao ler a Sequence ") + limpo
                                + QStringLiteral(": o próximo valor não foi obtido."),
                            e.sqlState(), true, e.gravacaoIncerta());
        // Only a name that names no sequence is a missing sequence: no such
        // relation or schema, a name that cannot be one, or a relation of
        // another kind.
        static const QStringList semSequence{QStringLiteral("42P01"), QStringLiteral("3F000"),
                                             QStringLiteral("42602"), QStringLiteral("42809")};
        if (semSequence.contains(e.sqlState()))
            throw ErroModulo(QStringLiteral("Sequence ") + limpo + QStringLiteral(" não existe!"));
        // Any other database error reaches the caller unchanged.
        throw;
    }
}

QDateTime DataHoraServidor()
{
    Query q;
    q.setSql(QStringLiteral(R"(SELECT localtimestamp(0) "Data")"));
    q.open();
    // The data layer reads timestamps in one fixed form and raises on any
    // other; an empty or invalid clock must not pass for a reading either.
    const QDateTime agora = q.value(QStringLiteral("Data")).toDateTime();
    if (!agora.isValid())
        throw ErroModulo(QStringLiteral("Não foi possível ler a data/hora do servidor."));
    return agora;
}

void LimpaClausulaIN(int chave)
{
    Query q;
    q.setSql(QStringLiteral("DELETE FROM KEVRA.CLAUSULA_IN WHERE CHAVE = :Chave"));
    q.bind(QStringLiteral("Chave"), chave);
    q.execSql();
}

void InsereClausulaIN(int chave, const QVariant &valor)
{
    QString coluna;
    // A null QVariant is treated as having no type and falls to the error, even when it carries a
    // numeric type.
    switch (valor.isNull() ? QMetaType::UnknownType : valor.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::UChar:
        coluna = QStringLiteral("NUMERO ) ");
        break;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        coluna = QStringLiteral("DATA )");
        break;
    case QMetaType::QString:
        coluna = QStringLiteral("CARACTER ) ");
        break;
    default:
        throw ErroModulo(QStringLiteral("Tipo de dado inválido!"));
    }
    Query q;
    q.setSql(QStringLiteral("INSERT INTO KEVRA.CLAUSULA_IN ( CHAVE , "));
    // The chosen text closes the column list, so an Int gives "INSERT INTO KEVRA.CLAUSULA_IN (
    // CHAVE , NUMERO ) " followed by the VALUES line.
    q.addLine(coluna);
    q.addLine(QStringLiteral("VALUES ( :CHAVE , :DADOS )"));
    q.bind(QStringLiteral("CHAVE"), chave);
    q.bind(QStringLiteral("DADOS"), valor);
    q.execSql();
}

QString escolherNomeEstacao(const QString &clientName, const QString &nomeComputador)
{
    const QString limpo = clientName.trimmed();
    // The trimmed name only decides; when it passes, the untrimmed original is returned. Example:
    // "  PC1 " trims to three characters, so the computer name is used, while "caixa02" gives
    // "CAIXA02".
    const bool usarComputador = limpo.isEmpty() || limpo == QLatin1String("Console")
                                || limpo == QLatin1String("MS Sans Serif") || limpo.size() < 4
                                || clientName.contains(u'?') || clientName.contains(QChar(0x00FF));
    // The computer name is read into a 16-character buffer, terminator included.
    return (usarComputador ? nomeComputador.left(15) : clientName).toUpper();
}

QString ObtemNomeEstacao()
{
    return escolherNomeEstacao(qEnvironmentVariable("ClientName"), QSysInfo::machineHostName());
}

void SetarDataUtilizacaoLayout(const QString &alias, qint64 idLayout)
{
    Query q(alias);
    q.setSql(QStringLiteral("select pkg_layout_exp.setar_data_utilizacao(:id_layout_exp)"));
    q.bind(QStringLiteral("ID_LAYOUT_EXP"), qlonglong(idLayout));
    q.execSql();
}

QString NomeEmpresa(double codigo)
{
    // Zero or a negative code means all companies, and no query is made.
    if (codigo <= 0)
        return QStringLiteral("<Todas>");
    Query q;
    q.setSql(QStringLiteral("SELECT RAZAO_SOCIAL FROM KEVRA_FIS.EMPRESA WHERE Codigo_Empresa = :CODIGO"));
    q.bind(QStringLiteral("CODIGO"), codigo);
    q.open();
    return q.asString(QStringLiteral("RAZAO_SOCIAL")).toUpper();
}

std::optional<QImage> LogotipoEmpresa()
{
    // Any failure, from the database or elsewhere, yields no logo instead of an error.
    try {
        Query q;
        q.setSql(QStringLiteral("SELECT LOGOTIPO FROM KEVRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = pkg_kevra.get_empresa()"));
        q.open();
        // No row for the current company and a null column both end the same way, with no image.
        if (q.isEmpty() || q.isNull(QStringLiteral("LOGOTIPO")))
            return std::nullopt;
        QImage imagem;
        if (!imagem.loadFromData(q.value(QStringLiteral("LOGOTIPO")).toByteArray()))
            return std::nullopt;
        return imagem;
    } catch (...) {
        return std::nullopt;
    }
}

QString HexParaUnicode(const QString &hex)
{
    // Two hexadecimal digits a byte, two bytes a UTF-16 code unit, low byte
    // first (4100 is "A"). A digit or a byte left over at the end is
    // dropped; decoding stops at the first pair that is not hexadecimal.
    const auto digito = [](QChar c) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            return int(u - u'0');
        if (u >= u'a' && u <= u'f')
            return int(u - u'a' + 10);
        if (u >= u'A' && u <= u'F')
            return int(u - u'A' + 10);
        return -1;
    };
    QByteArray bytes;
    bytes.reserve(hex.size() / 2);
    // The condition i + 1 < size drops a lone final digit: "41004" gives the bytes 41 and 00, and
    // the last "4" is ignored.
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        const int alto = digito(hex[i]);
        const int baixo = digito(hex[i + 1]);
        if (alto < 0 || baixo < 0)
            break;
        bytes.append(char(alto * 16 + baixo));
    }
    QString r;
    r.reserve(bytes.size() / 2);
    // The low byte comes first: bytes 41 00 give U+0041. An odd last byte is dropped.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        r.append(QChar(char16_t(quint8(bytes[i]) | (quint8(bytes[i + 1]) << 8))));
    return r;
}

QString SubstituiTexto(const QString &texto, const QString &antigo, const QString &novo)
{
    // An empty search string would make QString::replace insert novo around every character, so
    // the text is returned unchanged.
    if (antigo.isEmpty())
        return texto;
    QString r = texto;
    r.replace(antigo, novo, Qt::CaseSensitive);
    return r;
}

void SubstituiTextoSQL(Query &query, const QString &antigo, const QString &novo)
{
    // sql() yields the query's own lines, so edits change the query; each line is substituted
    // alone, so a match split across two lines is not replaced.
    QStringList &linhas = query.sql();
    for (QString &linha : linhas)
        linha = SubstituiTexto(linha, antigo, novo);
}

bool RegistroAlterado(const Query *query)
{
    // A query that is not open, or that is positioned before any record outside insert mode,
    // counts as unchanged.
    if (!query || !query->isOpen() || (query->recNo() < 0 && query->state() != Query::State::Insert))
        return false;
    const auto estado = query->state();
    for (int j = 0; j < query->fieldCount(); ++j) {
        const QString &nome = query->fieldNames()[j];
        // 17 is PostgreSQL's bytea type OID; binary columns are judged only by fieldModified, not
        // by comparing values.
        if (query->fieldType(j) == 17 /* bytea */) {
            if (query->fieldModified(nome))
                return true;
            continue;
        }
        // Old and current values are compared through textoDoValor, so two values with the same
        // text count as unchanged.
        if (estado == Query::State::Edit
            && textoDoValor(query->value(j)) != textoDoValor(query->oldValue(nome)))
            return true;
        // In insert mode any non-null field counts as a change; a new record left blank does not.
        if (estado == Query::State::Insert && !query->value(j).isNull())
            return true;
    }
    return false;
}

bool relogioMuitoDiferente(const QDateTime &servidor, const QDateTime &local)
{
    constexpr qint64 tresHoras = 3LL * 3600 * 1000;
    // With exactly three hours of difference both tests are false: a server at 12:00 and local
    // 09:00 give false, while local 08:59 gives true.
    return servidor.addMSecs(-tresHoras) > local || servidor.addMSecs(tresHoras) < local;
}

} // namespace entrada
