/*
 * Prints a template label layout: one query fetches the layout's SQL and its template texts along
 * with the station's printer resolution, which picks one template. The caller's named values are
 * then bound in the types the list gives them, and the layout's SQL runs. Each returned row fills
 * its column values into a copy of the template, and each label is sent to the port. The parameter
 * list owns its records, and parametrosDoLayout finds them by name without regard to case. Every
 * label is built before any is sent, so a failure while building sends nothing.
 */
#include "labels/EtiquetaZPL.h"

#include "labels/DadoZpl.h"
#include "labels/LayoutEtiqueta.h"
#include "labels/PortasImpressora.h"
#include "module/Rotinas.h"
#include "module/db/Database.h"
#include "module/db/Erros.h"
#include "module/db/Valores.h"

#include <QDateTime>
#include <QStringList>
#include <optional>

namespace entrada {

namespace {

// The template texts and the station's resolution in one exchange. The
// workstation's row is found by its name in upper case, as every other
// lookup of the station's parameters does; no row means 203 dpi, a row
// without a value an empty code.
const QString kLerModelo = QStringLiteral(R"(/* layout modelo e resolução da impressora da estação */
SELECT L.SQL, L.LAYOUT_ETIQUETA, L.LAYOUT_ETIQUETA_300DPI, L.LAYOUT_ETIQUETA_600DPI,
       COALESCE((SELECT COALESCE(P.RESOLUCAO_IMPRESSORA_ZEBRA, '')
                   FROM KEVRA_PCP.PARAMETRO_BALANCA P
                  WHERE P.CODIGO_EMPRESA = PKG_KEVRA.GET_EMPRESA()
                    AND UPPER(P.ESTACAO) = UPPER(:ESTACAO)
                  ORDER BY P.ID_PARAMETRO_BALANCA
                  FETCH FIRST 1 ROW ONLY), '1') AS RESOLUCAO
  FROM KEVRA_VEN.LAYOUT_EXP L
 WHERE L.ID_LAYOUT_EXP = :ID_LAYOUT_EXP
   AND L.NOVO_LAYOUT = 1)");

// A date-time passes through, and a date becomes the start of its day; text is tried as
// day/month/year with time, then day/month/year alone, then ISO. An invalid result lets
// valorTipado reject the value.
QDateTime dataHora(const QVariant &valor)
{
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime();
    if (valor.typeId() == QMetaType::QDate)
        return valor.toDate().startOfDay();
    const QString texto = valor.toString().trimmed();
    for (const QString &forma : {QStringLiteral("dd/MM/yyyy HH:mm:ss"), QStringLiteral("dd/MM/yyyy")}) {
        const QDateTime d = QDateTime::fromString(texto, forma);
        if (d.isValid())
            return d;
    }
    return QDateTime::fromString(texto, Qt::ISODate);
}

// The value in the parameter's type; nullopt when it does not fit.
std::optional<QVariant> valorTipado(const TParametrosEtiqueta &p)
{
    // An unset value yields a null QVariant, not nullopt, so it binds as a database null whatever
    // the declared type.
    if (!p.valor.isValid() || p.valor.isNull())
        return QVariant();
    bool ok = false;
    switch (p.tipoDados) {
    case TParametrosEtiqueta::Texto:
        return QVariant(textoDoValor(p.valor));
    // Text such as "12a" fails toLongLong and the parameter is rejected.
    case TParametrosEtiqueta::Inteiro: {
        const qlonglong v = p.valor.toLongLong(&ok);
        return ok ? std::optional<QVariant>(v) : std::nullopt;
    }
    case TParametrosEtiqueta::Real: {
        // Ids come as integers, or as the text of one: they stay integers.
        switch (p.valor.typeId()) {
        // Integer-typed values keep their exact value as qlonglong rather than passing through a
        // double.
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return QVariant(p.valor.toLongLong());
        case QMetaType::QString: {
            const qlonglong inteiro = p.valor.toString().trimmed().toLongLong(&ok);
            if (ok)
                return QVariant(inteiro);
            break;
        }
        default:
            break;
        }
        const double v = p.valor.toDouble(&ok);
        return ok ? std::optional<QVariant>(v) : std::nullopt;
    }
    case TParametrosEtiqueta::DataHora: {
        const QDateTime v = dataHora(p.valor);
        return v.isValid() ? std::optional<QVariant>(v) : std::nullopt;
    }
    // A type code outside the four known ones is always rejected.
    default:
        return std::nullopt;
    }
}

// A placeholder the template spells exactly, and what replaces it.
struct Marcador {
    QString texto; // "<<NAME>>" or "<<UNICODE NAME>>"
    QString valor;
    // Column name, handed to dadoNaEtiquetaZpl along with the value.
    QString campo;
};

// One label from the template: one pass over the template's own text, each
// placeholder (in any letter case) replaced by its value, placed as data.
// What a value brings is never read again: a value "X <<PESO>>" prints as
// it is.
QString preencher(const QString &modelo, const std::vector<Marcador> &marcadores, bool zpl, qint64 idLayout)
{
    QString r;
    r.reserve(modelo.size() + 256);
    qsizetype i = 0;
    while (i < modelo.size()) {
        const qsizetype abre = modelo.indexOf(QLatin1String("<<"), i);
        if (abre < 0)
            break;
        const Marcador *achado = nullptr;
        for (const Marcador &m : marcadores)
            if (QStringView(modelo).mid(abre).startsWith(m.texto, Qt::CaseInsensitive)) {
                achado = &m;
                break;
            }
        // With no placeholder at this "<<", only the first '<' is copied and the search resumes
        // one character later, so "<<<PESO>>" still finds the placeholder that starts at the
        // second '<'.
        if (!achado) {
            r += QStringView(modelo).mid(i, abre + 1 - i);
            i = abre + 1;
            continue;
        }
        // The text before the placeholder is copied, then its value. For a Zebra template,
        // dadoNaEtiquetaZpl also receives the output built so far.
        r += QStringView(modelo).mid(i, abre - i);
        r += zpl ? dadoNaEtiquetaZpl(r, achado->valor, achado->campo, idLayout) : achado->valor;
        // The search resumes after the placeholder, so the inserted value is never scanned for
        // placeholders.
        i = abre + achado->texto.size();
    }
    // The tail after the last placeholder, or the whole template when there is none.
    r += QStringView(modelo).mid(i);
    return r;
}

} // namespace

int TParametrosEtiquetaList::Add(const TParametrosEtiqueta &item)
{
    // Each copy is held by unique_ptr, so pointers returned by Get and GetParam stay valid while
    // later Adds grow the vector.
    m_itens.push_back(std::make_unique<TParametrosEtiqueta>(item));
    return int(m_itens.size()) - 1;
}

TParametrosEtiqueta *TParametrosEtiquetaList::Get(int index) const
{
    if (index < 0 || index >= Count())
        throw ErroModulo(QStringLiteral("Índice de parâmetro fora dos limites (%1).").arg(index));
    return m_itens[size_t(index)].get();
}

TParametrosEtiqueta *TParametrosEtiquetaList::GetParam(const QString &nome) const
{
    // A linear search in insertion order; with duplicate names, the first record wins.
    const QString procurado = nome.toUpper();
    for (const auto &item : m_itens)
        if (item->nome.toUpper() == procurado)
            return item.get();
    return nullptr;
}

Parametros parametrosDoLayout(const TParametrosEtiquetaList &lista, const QString &sql, qint64 idLayout)
{
    Parametros valores;
    // Values come out in the order converterParametros finds the names in the SQL. A missing
    // record or an ill-typed value raises before any value reaches the database.
    for (const QString &nome : converterParametros(sql).nomes) {
        const TParametrosEtiqueta *p = lista.GetParam(nome);
        if (!p)
            throw ErroModulo(QStringLiteral("Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) não previsto "
                                            "na Rotina de Impressão")
                                 .arg(nome)
                                 .arg(idLayout));
        const std::optional<QVariant> valor = valorTipado(*p);
        if (!valor)
            throw ErroModulo(QStringLiteral("Atenção Problemas no parâmetro ") + nome + QStringLiteral(" com valor ")
                             + textoDoValor(p->valor) + QStringLiteral(" e tipo de dados ")
                             + QString::number(p->tipoDados));
        valores.push_back({nome, *valor});
    }
    return valores;
}

bool ImprimirEtiquetaZPL(const TParametrosEtiquetaList &parametros, const QString &porta, qint64 layout,
                         Database &banco)
{
    const qint64 idLayout = layout;
    const QString numero = QString::number(idLayout);
    // The trimmed station name is sent, and the query upper-cases both sides.
    const QString estacao = ObtemNomeEstacao().trimmed();

    const Resultado modelo = banco.exec(
        kLerModelo, {{QStringLiteral("ID_LAYOUT_EXP"), idLayout}, {QStringLiteral("ESTACAO"), estacao}});
    // No row means either no layout with that id or one whose NOVO_LAYOUT is not 1.
    if (modelo.isEmpty())
        throw ErroModulo(MensagensLayout::naoLocalizado(idLayout));
    const QString sql = textoDoValor(modelo.value(QStringLiteral("SQL")));
    if (sql.trimmed().isEmpty())
        throw ErroModulo(MensagensLayout::sqlVazio(idLayout));

    // "1" when the station has no parameter row; an empty code when the row has no value, which
    // matches no entry below.
    const QString resolucao = textoDoValor(modelo.value(QStringLiteral("RESOLUCAO"))).trimmed();
    struct Modelo {
        const char *codigo;
        const char *coluna;
        const char *dpi;
    };
    static const Modelo modelos[] = {
        {"1", "LAYOUT_ETIQUETA", "203"},
        {"2", "LAYOUT_ETIQUETA_300DPI", "300"},
        {"3", "LAYOUT_ETIQUETA_600DPI", "600"},
    };
    QString texto;
    bool escolhido = false;
    // At most one code matches. For "2", LAYOUT_ETIQUETA_300DPI is read, and an empty text raises
    // naming 300 dpi.
    for (const Modelo &m : modelos) {
        if (resolucao != QLatin1String(m.codigo))
            continue;
        texto = textoDoValor(modelo.value(QString::fromLatin1(m.coluna)));
        if (texto.trimmed().isEmpty())
            throw ErroModulo(QStringLiteral("O campo Código ZPL %1 dpi do Layout Etiqueta (%2) está vazio. "
                                            "Por favor verifique.")
                                 .arg(QLatin1String(m.dpi), numero));
        escolhido = true;
    }
    // Any other code would print nothing and pass for printed.
    if (!escolhido)
        throw ErroModulo(QStringLiteral("A Resolução da Impressora Zebra (%1) da estação %2 não é 1, 2 ou 3: "
                                        "não há Código ZPL do Layout Etiqueta (%3) para ela. Por favor verifique.")
                             .arg(resolucao, estacao, numero));

    // Parameters are checked before the layout's SQL runs, so a bad value fails with nothing
    // printed.
    const Parametros valores = parametrosDoLayout(parametros, sql, idLayout);
    const Resultado linhas = banco.exec(sql, valores);
    // No row would print nothing and pass for printed.
    if (linhas.isEmpty())
        throw ErroModulo(QStringLiteral("O Comando SQL do Layout Etiqueta (%1) não retornou dados: nenhuma "
                                        "etiqueta foi impressa. Por favor verifique.")
                             .arg(numero));

    // Every label is made before the first is sent.
    const bool zpl = ehEtiquetaZpl(texto);
    QStringList etiquetas;
    for (int i = 0; i < linhas.rowCount(); ++i) {
        std::vector<Marcador> marcadores;
        for (int j = 0; j < linhas.columnCount(); ++j) {
            // Column names as the ERP's database gives them: upper case. A
            // placeholder counts when the template spells it so.
            const QString nome = linhas.columnName(j).toUpper();
            const QString simples = QStringLiteral("<<") + nome + QStringLiteral(">>");
            const QString unicode = QStringLiteral("<<UNICODE ") + nome + QStringLiteral(">>");
            // For column PESO, a template holding "<<PESO>>" and "<<peso>>" gets both replaced. A
            // template holding only "<<peso>>" gets neither, because this exact-case check fails.
            const bool usaSimples = texto.contains(simples, Qt::CaseSensitive);
            const bool usaUnicode = texto.contains(unicode, Qt::CaseSensitive);
            if (!usaSimples && !usaUnicode)
                continue;
            // One text per column per row, shared by both placeholder forms.
            const QString valor = textoValorEtiqueta(linhas, i, j);
            if (usaUnicode)
                marcadores.push_back({unicode, HexParaUnicode(valor), nome});
            if (usaSimples)
                marcadores.push_back({simples, valor, nome});
        }
        etiquetas << preencher(texto, marcadores, zpl, idLayout);
    }
    for (const QString &etiqueta : etiquetas) {
        // A send that fails stops the loop; labels sent before it stay printed, and their use
        // dates stay recorded.
        EnviarImpressora(etiqueta, porta);
        SetarDataUtilizacaoLayout(banco.alias(), layout);
    }
    // Reached only when every label went out; every failure throws instead.
    return true;
}

} // namespace entrada
