/*
 * Reads a label layout and its fields and turns them into SQL that renders the label on the
 * server, then turns the rows into label text. lerLayoutEtiqueta loads the layout in one joined
 * query. For a record layout, abrirColunasOrigem learns the kinds of the layout's SQL columns, and
 * expressaoCampo turns each field into a select-list expression aliased X plus its record order.
 * acrescentarColuna joins these expressions, recording each in a ColunasEtiqueta, and
 * fecharInstrucaoEtiqueta wraps the layout's SQL as the subquery they read from. The rows then go
 * to linhasEtiqueta (one line per run of columns sharing a group) or textoEnvioDireto (one
 * string). Both read values through ValoresEtiqueta, which matches result columns to the recorded
 * entries by position, so the entries must stay in the order the columns were appended.
 */
#include "labels/LayoutEtiqueta.h"

#include "labels/DadoZpl.h"

#include "module/db/Database.h"
#include "module/db/Erros.h"
#include "module/db/Valores.h"
#include "module/Rotinas.h"

namespace entrada {

namespace {

// Type oids of the server's built-in types.
enum : unsigned int {
    OidName = 19, OidInt8 = 20, OidInt2 = 21, OidInt4 = 23, OidText = 25, OidFloat4 = 700, OidFloat8 = 701,
    OidBpchar = 1042, OidVarchar = 1043, OidDate = 1082, OidTimestamp = 1114, OidTimestampTz = 1184,
    OidNumeric = 1700,
};

// TO_CHAR's third argument: the comma as decimal separator, the point for
// groups, whatever the session's own settings.
const QString kNls = QStringLiteral("'NLS_NUMERIC_CHARACTERS='',.'''");

// The layout's SQL as the inside of a subquery: a trailing semicolon would
// end the statement, and a line break keeps a trailing "--" comment from
// swallowing the closing parenthesis.
QString sqlComoSubconsulta(const QString &sql)
{
    QString s = sql.trimmed();
    // Semicolons are removed repeatedly; for example, "SELECT 1 ;;" becomes "FROM (\nSELECT 1\n)
    // ETIQUETA".
    while (s.endsWith(u';'))
        s = s.chopped(1).trimmed();
    return QStringLiteral("FROM (\n") + s + QStringLiteral("\n) ETIQUETA");
}

// The left joins keep one row, with null field columns, for a layout that has no records or
// fields. The ordering delivers fields in print order: by record, then by field.
const QString kLerLayout = QStringLiteral(R"(/* layout de etiqueta com seus campos */
SELECT L.ID_LAYOUT_EXP, L.DESCRICAO, L.SQL, L.ATIVO, COALESCE(L.NOVO_LAYOUT, 0) AS NOVO_LAYOUT,
       R.ORDEM AS ORDEM_REGISTRO, R.FIXO, C.ID_LAYOUT_EXP_CAMPO, C.TIPO, C.CONTEUDO, C.FORMATO, C.TAMANHO,
       C.ELIMINA_ESPACO_VAZIO
  FROM KEVRA_VEN.LAYOUT_EXP L
  LEFT JOIN KEVRA_VEN.LAYOUT_EXP_REGISTRO R ON R.ID_LAYOUT_EXP = L.ID_LAYOUT_EXP
  LEFT JOIN KEVRA_VEN.LAYOUT_EXP_CAMPO C ON C.ID_LAYOUT_EXP_REGISTRO = R.ID_LAYOUT_EXP_REGISTRO
 WHERE L.ID_LAYOUT_EXP = :ID_LAYOUT_EXP
 ORDER BY R.ORDEM, C.ORDEM, C.ID_LAYOUT_EXP_CAMPO)");

// The line group of a result column: the name up to its first underscore, upper-cased, so "x1" and
// "X1_A" both give "X1".
QString grupoColuna(const QString &nome)
{
    const qsizetype sublinhado = nome.indexOf(u'_');
    return (sublinhado < 0 ? nome : nome.left(sublinhado)).toUpper();
}

} // namespace

namespace MensagensLayout {

// The layout messages include the layout's id; campoInexistente is raised by expressaoCampo.
QString naoLocalizado(qint64 idLayout)
{
    return QStringLiteral("Layout Etiqueta (%1) não localizado. Por favor verifique.").arg(idLayout);
}

QString sqlVazio(qint64 idLayout)
{
    return QStringLiteral("O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.").arg(idLayout);
}

QString campoInexistente(const QString &campo, qint64 idLayout)
{
    return QStringLiteral("O campo %1 do Layout Etiqueta (%2) não existe no seu Comando SQL. Por favor verifique.")
        .arg(campo)
        .arg(idLayout);
}

} // namespace MensagensLayout

std::optional<LayoutEtiqueta> lerLayoutEtiqueta(Database &banco, qint64 idLayout)
{
    // The header columns repeat on every joined row, so the layout's own values are read from row
    // 0.
    const Resultado r = banco.exec(kLerLayout, {{QStringLiteral("ID_LAYOUT_EXP"), idLayout}});
    if (r.isEmpty())
        return std::nullopt;
    LayoutEtiqueta l;
    l.id = r.value(0, QStringLiteral("ID_LAYOUT_EXP")).toLongLong();
    l.descricao = textoDoValor(r.value(0, QStringLiteral("DESCRICAO")));
    l.sql = textoDoValor(r.value(0, QStringLiteral("SQL")));
    // Any nonzero ATIVO counts as active, while NOVO_LAYOUT must be exactly 1 to mark a template
    // layout.
    l.ativo = comoInteiro(r.value(0, QStringLiteral("ATIVO"))) != 0;
    l.modelo = comoInteiro(r.value(0, QStringLiteral("NOVO_LAYOUT"))) == 1;
    for (int i = 0; i < r.rowCount(); ++i) {
        if (r.value(i, QStringLiteral("ID_LAYOUT_EXP_CAMPO")).isNull())
            continue; // a record without fields
        CampoLayout c;
        c.ordemRegistro = comoInteiro(r.value(i, QStringLiteral("ORDEM_REGISTRO")));
        c.fixo = comoInteiro(r.value(i, QStringLiteral("FIXO"))) == 1;
        c.tipo = textoDoValor(r.value(i, QStringLiteral("TIPO")));
        c.conteudo = textoDoValor(r.value(i, QStringLiteral("CONTEUDO")));
        c.formato = textoDoValor(r.value(i, QStringLiteral("FORMATO")));
        // Kept as a QVariant so that expressaoCampo can tell a null size from a size of 0.
        c.tamanho = r.value(i, QStringLiteral("TAMANHO"));
        c.eliminaEspacoVazio = comoInteiro(r.value(i, QStringLiteral("ELIMINA_ESPACO_VAZIO"))) == 1;
        l.campos.push_back(std::move(c));
    }
    return l;
}

// Maps a server type oid to one of four kinds; fields whose column falls under Outro are left out
// of the label.
TipoColunaLayout tipoColunaLayout(unsigned int tipoOid)
{
    switch (tipoOid) {
    case OidInt2:
    case OidInt4:
    case OidInt8:
    case OidFloat4:
    case OidFloat8:
    case OidNumeric:
        return TipoColunaLayout::Numero;
    case OidDate:
    case OidTimestamp:
    case OidTimestampTz:
        return TipoColunaLayout::DataHora;
    case OidText:
    case OidVarchar:
    case OidBpchar:
    case OidName:
        return TipoColunaLayout::Texto;
    default:
        return TipoColunaLayout::Outro;
    }
}

// One entry per result column, in the result's order, holding its name and kind.
ColunasOrigem::ColunasOrigem(const Resultado &resultado)
{
    for (int j = 0; j < resultado.columnCount(); ++j)
        m_colunas.push_back({resultado.columnName(j), tipoColunaLayout(resultado.columnType(j))});
}

// An exact match wins; otherwise the first case-insensitive match is returned, or null when there
// is none. With columns "peso" and "PESO", looking up "PESO" gives the second.
const ColunasOrigem::Coluna *ColunasOrigem::procurar(const QString &nome) const
{
    const Coluna *semCaixa = nullptr;
    for (const Coluna &c : m_colunas) {
        if (c.nome == nome)
            return &c;
        if (!semCaixa && c.nome.compare(nome, Qt::CaseInsensitive) == 0)
            semCaixa = &c;
    }
    return semCaixa;
}

ColunasOrigem abrirColunasOrigem(Database &banco, const QString &sqlLayout, const Parametros &parametros)
{
    // LIMIT 0 returns no rows but still gives the column names and types, so the same binds must
    // be supplied.
    return ColunasOrigem(
        banco.exec(QStringLiteral("SELECT * ") + sqlComoSubconsulta(sqlLayout) + QStringLiteral(" LIMIT 0"), parametros));
}

ColunaEtiqueta expressaoCampo(const CampoLayout &campo, const ColunasOrigem &colunas, VarianteImpressao variante,
                              qint64 idLayout)
{
    const bool thread = variante == VarianteImpressao::Thread;
    const QString tipo = campo.tipo.trimmed().toUpper();
    // "U" counts as a variable field only in the Thread variant; elsewhere its content is printed
    // as a constant.
    const bool unicode = thread && tipo == u"U";
    const bool variavel = tipo == u"V" || unicode;

    QString base;
    bool numero = false;
    ColunaEtiqueta resultado;
    if (!variavel) {
        // A constant field prints its content as a quoted literal.
        base = citarLiteral(campo.conteudo);
    } else {
        const QString nome = campo.conteudo.trimmed();
        const ColunasOrigem::Coluna *coluna = colunas.procurar(nome);
        if (!coluna)
            throw ErroModulo(MensagensLayout::campoInexistente(nome, idLayout));
        // Only variable fields set campo, and ValoresEtiqueta uses that to tell data from
        // constants.
        resultado.campo = nome;
        const QString c = citarIdentificador(coluna->nome);
        const bool semMascara = campo.formato.trimmed().isEmpty();
        switch (coluna->tipo) {
        case TipoColunaLayout::Numero:
            numero = true;
            // Without a mask the value's plain text, as the module shows
            // numbers: no trailing zeros, "." before the decimals.
            base = semMascara ? QStringLiteral("CAST(TRIM_SCALE(CAST(%1 AS NUMERIC)) AS VARCHAR)").arg(c)
                              : QStringLiteral("TO_CHAR(%1, %2, %3)").arg(c, citarLiteral(campo.formato), kNls);
            break;
        case TipoColunaLayout::DataHora:
            // Without a mask, a value at midnight prints as the date alone, since " 00:00:00" is
            // stripped.
            base = semMascara
                       ? QStringLiteral("REGEXP_REPLACE(TO_CHAR(%1, 'DD/MM/YYYY HH24:MI:SS'), ' 00:00:00$', '')").arg(c)
                       : QStringLiteral("TO_CHAR(%1, %2)").arg(c, citarLiteral(mascaraDataServidor(campo.formato)));
            break;
        case TipoColunaLayout::Texto:
            base = c;
            break;
        case TipoColunaLayout::Outro:
            // An empty expression, which acrescentarColuna skips.
            return {};
        }
    }

    QString expressao;
    // Trimming takes precedence over fixed-width handling in the Thread variant.
    if (thread && campo.eliminaEspacoVazio) {
        expressao = QStringLiteral("TRIM(%1)").arg(base);
    } else if (campo.fixo) {
        // A null value is padded like an empty one: the fields after it
        // keep their columns.
        const QString valor = QStringLiteral("COALESCE(%1, '')").arg(numero ? QStringLiteral("TRIM(%1)").arg(base) : base);
        bool temTamanho = false;
        const qlonglong tamanho = campo.tamanho.toLongLong(&temTamanho);
        expressao = valor;
        // A size applies only when it is non-null and converts to an integer.
        if (temTamanho && !campo.tamanho.isNull()) {
            // A number comes back whole: cut by RPAD it would print another
            // number. Its width is checked and padded with the lines.
            if (numero)
                resultado.larguraNumero = int(qBound(qlonglong(0), tamanho, qlonglong(1) << 20));
            else
                expressao = QStringLiteral("RPAD(%1, %2)").arg(valor).arg(tamanho);
        }
    } else {
        expressao = base;
    }
    // Fields of the same record share one alias, and that is what puts them on the same line in
    // linhasEtiqueta.
    expressao += QStringLiteral(" AS X") + QString::number(campo.ordemRegistro);
    if (unicode)
        expressao += QStringLiteral("UNICODE");
    resultado.expressao = expressao;
    resultado.unicode = unicode;
    return resultado;
}

// An empty expression adds neither a column nor an entry, which keeps the entries aligned with the
// statement's columns. The return value tells whether the column is a UNICODE one.
bool acrescentarColuna(QString &instrucao, const ColunaEtiqueta &coluna, ColunasEtiqueta &colunas)
{
    if (coluna.expressao.isEmpty())
        return false;
    colunas.colunas.push_back(coluna);
    instrucao += instrucao.isEmpty() ? QStringLiteral("SELECT ") : QStringLiteral(",\n");
    instrucao += coluna.expressao;
    return coluna.unicode;
}

QString fecharInstrucaoEtiqueta(const QString &colunas, const QString &sqlLayout)
{
    // Without columns, the statement selects a single null column, LINHA, so it still returns the
    // layout SQL's rows.
    if (colunas.isEmpty())
        return QStringLiteral("SELECT NULL LINHA ") + sqlComoSubconsulta(sqlLayout);
    return colunas + QStringLiteral("\n   ") + sqlComoSubconsulta(sqlLayout);
}

// Removes every character at or below the space at both ends, control characters included; for
// example, "\t AB \r" becomes "AB".
QString aparar(const QString &texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto[inicio].unicode() <= u' ')
        ++inicio;
    while (fim > inicio && texto[fim - 1].unicode() <= u' ')
        --fim;
    return texto.mid(inicio, fim - inicio);
}

QString textoValorEtiqueta(const Resultado &resultado, int linha, int coluna)
{
    // Only NUMERIC columns are read as their exact text.
    if (resultado.columnType(coluna) != OidNumeric)
        return textoDoValor(resultado.value(linha, coluna));
    QString texto = resultado.textoNumerico(linha, coluna);
    // As the module shows numbers: no trailing decimal zeros.
    if (texto.contains(u'.')) {
        qsizetype fim = texto.size();
        while (texto[fim - 1] == u'0')
            --fim;
        if (texto[fim - 1] == u'.')
            --fim;
        texto.truncate(fim);
    }
    return texto;
}

namespace {

// The values of one label row, each as it goes into the label: constants as
// the layout has them; variable fields as data, a number in a fixed-width
// field padded (never cut: it refuses the label), in a Zebra layout escaped
// where it lands.
class ValoresEtiqueta {
public:
    ValoresEtiqueta(const Resultado &resultado, const ColunasEtiqueta &colunas)
        : m_resultado(resultado)
        , m_colunas(colunas)
    {
        // The language is the layout's: its constants, never the data.
        QString constantes;
        // Takes the constants from row 0: columns without an entry or with an empty campo. With no
        // rows, the text is empty.
        for (int j = 0; j < resultado.columnCount() && !resultado.isEmpty(); ++j)
            if (!coluna(j) || coluna(j)->campo.isEmpty())
                constantes += textoDoValor(resultado.value(0, j));
        m_zpl = ehEtiquetaZpl(constantes);
    }

    // The value of column j of row i, placed after `anterior` (the label so
    // far); `decodificar`: a UNICODE column of the direct send.
    QString valor(int i, int j, QStringView anterior, bool decodificar = false) const
    {
        QString v = textoValorEtiqueta(m_resultado, i, j);
        const ColunaEtiqueta *c = coluna(j);
        // Constants pass through untouched: no decoding, padding or escaping.
        if (!c || c->campo.isEmpty())
            return v;
        if (decodificar)
            v = HexParaUnicode(v);
        // For example, at width 5 "12.5" becomes "12.5 ", while "123456" raises and the label is
        // refused.
        if (c->larguraNumero >= 0) {
            if (v.size() > c->larguraNumero)
                throw ErroModulo(QStringLiteral("O número %1 do campo %2 não cabe nas %3 posições do campo no Layout "
                                                "Etiqueta (%4): a etiqueta não foi impressa. Por favor verifique.")
                                     .arg(v, c->campo)
                                     .arg(c->larguraNumero)
                                     .arg(m_colunas.idLayout));
            v = v.leftJustified(c->larguraNumero, u' ');
        }
        // Escaping depends on the text placed before the value, which is why callers pass the
        // label so far.
        return m_zpl ? dadoNaEtiquetaZpl(anterior, v, c->campo, m_colunas.idLayout) : v;
    }

private:
    // Columns beyond the recorded entries, such as LINHA, have no entry and are treated as
    // constants.
    const ColunaEtiqueta *coluna(int j) const
    {
        return j < int(m_colunas.colunas.size()) ? &m_colunas.colunas[size_t(j)] : nullptr;
    }

    const Resultado &m_resultado;
    const ColunasEtiqueta &m_colunas;
    bool m_zpl = false;
};

} // namespace

QStringList linhasEtiqueta(const Resultado &resultado, const ColunasEtiqueta &colunas)
{
    QStringList linhas;
    // With no columns there is nothing to group, and grupos.first() below needs at least one.
    if (resultado.columnCount() == 0)
        return linhas;
    const ValoresEtiqueta valores(resultado, colunas);
    QStringList grupos;
    for (int j = 0; j < resultado.columnCount(); ++j)
        grupos << grupoColuna(resultado.columnName(j));
    for (int i = 0; i < resultado.rowCount(); ++i) {
        // Reset for each row, since each row is one label.
        QString etiqueta; // the row so far, where each value lands
        QString linha;
        QString grupo = grupos.first();
        for (int j = 0; j < resultado.columnCount(); ++j) {
            const QString valor = valores.valor(i, j, etiqueta);
            etiqueta += valor;
            // A change of group ends the line so far. With columns X1, X1, X2 holding "a", "b",
            // "c", the lines are "ab" and "c".
            if (grupos[j] != grupo) {
                linhas << aparar(linha);
                linha = valor;
            } else {
                linha += valor;
            }
            grupo = grupos[j];
        }
        linhas << aparar(linha);
    }
    return linhas;
}

QString textoEnvioDireto(const Resultado &resultado, const ColunasEtiqueta &colunas)
{
    const ValoresEtiqueta valores(resultado, colunas);
    QString texto;
    // Every row and column is joined with no separators, and the whole text so far serves as each
    // value's context.
    for (int i = 0; i < resultado.rowCount(); ++i)
        for (int j = 0; j < resultado.columnCount(); ++j)
            texto += valores.valor(i, j, texto,
                                   resultado.columnName(j).contains(QLatin1String("UNICODE"), Qt::CaseInsensitive));
    return texto;
}

QString juntarLinhasEtiqueta(const QStringList &linhas)
{
    // CR LF goes between lines, with none after the last.
    return linhas.join(QLatin1String("\r\n"));
}

// Turns RR into YY and RRRR into YYYY outside double quotes; the quotes and all other characters
// are copied as they are.
QString mascaraDataServidor(const QString &mascara)
{
    QString r;
    r.reserve(mascara.size());
    bool entreAspas = false;
    for (qsizetype i = 0; i < mascara.size(); ++i) {
        const QChar c = mascara[i];
        if (c == u'"')
            entreAspas = !entreAspas;
        if (!entreAspas && (c == u'R' || c == u'r') && i + 1 < mascara.size()
            && (mascara[i + 1] == u'R' || mascara[i + 1] == u'r')) {
            // For example, "DD/MM/RRRR" becomes "DD/MM/YYYY", and "RRR" becomes "YYR".
            const bool quatro = i + 3 < mascara.size() && mascara.mid(i + 2, 2).compare(QLatin1String("RR"), Qt::CaseInsensitive) == 0;
            r += quatro ? QStringLiteral("YYYY") : QStringLiteral("YY");
            i += quatro ? 3 : 1;
            continue;
        }
        r += c;
    }
    return r;
}

} // namespace entrada
