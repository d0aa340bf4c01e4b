/*
 * Runs one SQL statement on a Database and serves its rows in memory. The text is kept as lines,
 * and its named parameters are converted to positional ones lazily: the conversion is cached in
 * m_convertido and dropped whenever the text changes. run() executes the statement with the bound
 * values and moves the result's columns and rows into the query's own members. open() and close()
 * move the query between Inactive and Browse and attach it to or detach it from the database.
 * Navigation and the cached edit buffer (edit, insert, post, cancel) work on those rows, and every
 * change is reported to the registered observers.
 */
#include "module/db/Query.h"

#include "module/db/Database.h"
#include "module/db/Erros.h"
#include "module/db/Valores.h"


namespace entrada {

namespace {

// Throws instead of returning null, so the alias constructor never stores a null m_db.
Database &porAlias(const QString &alias)
{
    Database *db = Database::byAlias(alias);
    if (!db)
        throw ErroModulo(QStringLiteral("Banco de dados \"%1\" não encontrado.").arg(alias));
    return *db;
}

} // namespace

Query::Query(Database &db)
    : m_db(&db)
{
}

Query::Query(const QString &alias)
    : m_db(&porAlias(alias))
{
}

Query::~Query()
{
    // Destroyed is sent while the query is still whole, so observers can still read it before it
    // is detached.
    notify(Change::Destroyed);
    // The database may already be gone, so the query detaches only while isAlive still vouches for
    // the pointer.
    if (Database::isAlive(m_db))
        m_db->detachQuery(this);
}

void Query::setSql(const QString &texto)
{
    // The old text's rows are dropped before the new text is stored; bindings in m_valores stay.
    close();
    m_sql = texto.split(u'\n');
    m_convertido.reset();
}

void Query::addLine(const QString &linha)
{
    m_sql.append(linha);
    m_convertido.reset();
}

QStringList Query::paramNames() const
{
    // m_convertido is mutable, so this const method can fill the cache that run() reuses.
    if (!m_convertido)
        m_convertido = converterParametros(text());
    return m_convertido->nomes;
}

void Query::bind(const QString &nome, const QVariant &valor)
{
    // Keys are upper-cased to match the names from converterParametros, so bind("id", 5) supplies
    // :Id and :ID alike.
    m_valores.insert(nome.toUpper(), valor);
}

QVariant Query::boundValue(const QString &nome) const
{
    return m_valores.value(nome.toUpper());
}

void Query::run()
{
    if (!m_convertido)
        m_convertido = converterParametros(text());
    // valoresPosicionais throws before anything is sent when a parameter in the text has no bound
    // value.
    const ResultadoPg r = m_db->executar(m_convertido->texto, valoresPosicionais(m_convertido->nomes, m_valores));
    DadosResultado dados = DadosResultado::ler(r.get(), Inteiros::Nativos);
    m_afetadas = int(dados.afetadas);
    m_nomes = std::move(dados.nomesMaiusculos);
    m_nomesOriginais = std::move(dados.nomes);
    m_indice = std::move(dados.indice);
    m_tipos = std::move(dados.tipos);
    m_linhas = std::move(dados.linhas);
    // Each row starts Unmodified; m_status is kept the same length as m_linhas.
    m_status.fill(UpdateStatus::Unmodified, m_linhas.size());
}

void Query::open()
{
    // An open query is not run again; reopen() forces a fresh result.
    if (isOpen())
        return;
    run();
    m_state = State::Browse;
    // The query attaches only after run() succeeds, so a throwing statement leaves it Inactive and
    // unattached.
    m_db->attachQuery(this);
    first();
    notify(Change::Reset);
}

void Query::close()
{
    if (m_state == State::Inactive)
        return;
    // Column names and types are kept, so fieldIndex still answers on a closed query.
    m_state = State::Inactive;
    m_linhas.clear();
    m_status.clear();
    m_buffer.clear();
    m_modificados.clear();
    m_atual = -1;
    m_eof = m_bof = true;
    if (Database::isAlive(m_db))
        m_db->detachQuery(this);
    notify(Change::Reset);
}

void Query::execSql()
{
    close();
    // The state stays Inactive, meant for statements whose use is rowsAffected(); value(name)
    // refuses afterwards.
    run();
}

void Query::reopen()
{
    close();
    open();
}

void Query::requireOpen() const
{
    if (m_state == State::Inactive)
        throw ErroModulo(QStringLiteral("Operação não permitida em uma consulta fechada."));
}

int Query::requireField(const QString &nome) const
{
    const int i = fieldIndex(nome);
    if (i < 0)
        throw ErroModulo(QStringLiteral("Campo \"%1\" não encontrado.").arg(nome));
    return i;
}

void Query::first()
{
    // bof is set even when rows exist; eof only when there are none.
    m_atual = m_linhas.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_linhas.isEmpty();
    notify(Change::Row);
}

void Query::last()
{
    // On an empty result m_atual becomes -1, and both flags end true.
    m_atual = int(m_linhas.size()) - 1;
    m_eof = true;
    m_bof = m_linhas.isEmpty();
    notify(Change::Row);
}

void Query::next()
{
    // Past the last row the position stays put and only eof is set: with 3 rows at row 2, next()
    // leaves recNo 2 and eof true.
    if (m_atual + 1 < m_linhas.size()) {
        ++m_atual;
        m_bof = false;
    } else
        m_eof = true;
    notify(Change::Row);
}

void Query::prior()
{
    if (m_atual > 0) {
        --m_atual;
        m_eof = false;
    } else
        m_bof = true;
    notify(Change::Row);
}

bool Query::moveTo(int linha)
{
    // An out-of-range row changes nothing and sends no notification.
    if (linha < 0 || linha >= m_linhas.size())
        return false;
    m_atual = linha;
    m_bof = m_eof = false;
    notify(Change::Row);
    return true;
}

bool Query::locate(const QString &campo, const QVariant &valor)
{
    const int j = requireField(campo);
    // Both sides pass through textoDoValor, and the first matching row wins.
    const QString procurado = textoDoValor(valor);
    for (int i = 0; i < m_linhas.size(); ++i)
        if (textoDoValor(m_linhas[i][j]) == procurado)
            return moveTo(i);
    return false;
}

int Query::fieldIndex(const QString &nome) const
{
    return m_indice.value(nome.toUpper(), -1);
}

QVariant Query::value(int coluna) const
{
    // While editing, the buffer is served even when no row is current.
    if (m_state == State::Edit || m_state == State::Insert)
        return m_buffer.value(coluna);
    // With no current row, a column with a known type gives that type's null, and any other column
    // an invalid QVariant.
    if (m_atual < 0 || coluna < 0 || coluna >= m_nomes.size())
        return coluna >= 0 && coluna < m_tipos.size() ? nuloDoTipo(m_tipos[coluna]) : QVariant();
    return m_linhas[m_atual][coluna];
}

QVariant Query::value(const QString &nome) const
{
    requireOpen();
    return value(requireField(nome));
}

QVariant Query::valueAt(int linha, const QString &nome) const
{
    const int j = requireField(nome);
    // The edit buffer and current row are ignored; a row outside the result gives the column's
    // typed null.
    if (linha < 0 || linha >= m_linhas.size())
        return nuloDoTipo(m_tipos[j]);
    return m_linhas[linha][j];
}

QString Query::asString(const QString &nome) const { return textoDoValor(value(nome)); }
double Query::asFloat(const QString &nome) const { return comoReal(value(nome)); }
qlonglong Query::asInteger(const QString &nome) const { return comoInteiro(value(nome)); }

bool Query::isNull(const QString &nome) const
{
    const QVariant v = value(nome);
    return !v.isValid() || v.isNull();
}

void Query::edit()
{
    requireOpen();
    // A second call does nothing, so a buffer already being edited is not overwritten.
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    if (m_atual < 0)
        throw ErroModulo(QStringLiteral("Não há registro para alterar."));
    m_buffer = m_linhas[m_atual];
    // m_antigos is the snapshot that oldValue answers from.
    m_antigos = m_buffer;
    m_modificados.clear();
    m_state = State::Edit;
    notify(Change::Data);
}

void Query::insert()
{
    requireOpen();
    // An edit or insert in progress is posted before a new blank buffer replaces it.
    if (m_state == State::Edit || m_state == State::Insert)
        post();
    m_buffer.resize(m_nomes.size());
    // Every field starts as its column's typed null, so oldValue gives nulls for an inserted row.
    for (int j = 0; j < m_nomes.size(); ++j)
        m_buffer[j] = nuloDoTipo(m_tipos[j]);
    m_antigos = m_buffer;
    m_modificados.clear();
    m_state = State::Insert;
    notify(Change::Data);
}

void Query::setValue(const QString &nome, const QVariant &valor)
{
    if (m_state != State::Edit && m_state != State::Insert)
        throw ErroModulo(QStringLiteral("A consulta não está em edição."));
    const int j = requireField(nome);
    m_buffer[j] = valor;
    m_modificados.insert(j);
    notify(Change::Data);
}

QVariant Query::oldValue(const QString &nome) const
{
    const int j = requireField(nome);
    if (m_state == State::Edit || m_state == State::Insert)
        return m_antigos.value(j);
    return value(j);
}

bool Query::fieldModified(const QString &nome) const
{
    // An unknown name gives -1, which is never in m_modificados, so the answer is false.
    return m_modificados.contains(fieldIndex(nome));
}

void Query::post()
{
    if (m_state == State::Edit) {
        m_linhas[m_atual] = m_buffer;
        // A row that was inserted stays Inserted after a later edit.
        if (m_status[m_atual] == UpdateStatus::Unmodified)
            m_status[m_atual] = UpdateStatus::Modified;
    } else if (m_state == State::Insert) {
        // The new row goes before the current one and becomes current: at row 3 it lands at 3, and
        // the old row moves to 4.
        const int pos = m_atual < 0 ? 0 : m_atual;
        m_linhas.insert(pos, m_buffer);
        m_status.insert(pos, UpdateStatus::Inserted);
        m_atual = pos;
        m_eof = m_bof = false;
    } else
        return;
    const bool novaLinha = m_state == State::Insert;
    m_state = State::Browse;
    m_buffer.clear();
    m_modificados.clear();
    // A new row changes the row count, so views get Reset; an edited row only needs Data.
    notify(novaLinha ? Change::Reset : Change::Data);
}

void Query::cancel()
{
    if (m_state == State::Edit || m_state == State::Insert) {
        m_state = State::Browse;
        m_buffer.clear();
        m_modificados.clear();
        notify(Change::Data);
    }
}

Query::UpdateStatus Query::updateStatus(int linha) const
{
    // Rows outside the result report Unmodified.
    return m_status.value(linha, UpdateStatus::Unmodified);
}

bool Query::hasPendingUpdates() const
{
    for (UpdateStatus s : m_status)
        if (s != UpdateStatus::Unmodified)
            return true;
    return false;
}

void Query::commitUpdates()
{
    // Only the bookkeeping is cleared; the rows stay as posted.
    m_status.fill(UpdateStatus::Unmodified);
}

int Query::addObserver(Observer observer)
{
    // Ids start at 1 and are not reused within one query.
    const int id = ++m_proximoObserver;
    m_observers.append({id, std::move(observer)});
    return id;
}

void Query::removeObserver(int id)
{
    // An id that is not registered is ignored.
    for (int i = 0; i < m_observers.size(); ++i)
        if (m_observers[i].first == id) {
            m_observers.removeAt(i);
            return;
        }
}

void Query::notify(Change change) const
{
    // A copy: an observer may come or go while it is told.
    const auto observers = m_observers;
    for (const auto &o : observers)
        o.second(change);
}

} // namespace entrada
