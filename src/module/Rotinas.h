#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>
#include <optional>

namespace entrada {

class Query;

// The common data routines every window shares. Each builds a short-lived
// statement on the module's connection ("Data_Base" unless told otherwise),
// runs it and lets it go, also when it fails.

// Database user of the connection, upper-cased (roles are lower-case in the
// server; the ERP's data and screens carry user names in upper case).
QString UsuarioConectado();

// One value by key: "SELECT <coluna> FROM <tabela> WHERE <chave> = :1", plus
// "AND (<condicao>)" when a condition is given. Table, columns and condition
// come from code only; the key value is always bound. Null when no row.
QVariant BuscaCampo(const QString &tabela, const QString &coluna, const QString &colunaChave,
                    const QString &condicao, const QVariant &valorChave);

// First row's value of a column or expression of KEVRA.CONFIG_KEVRA; null
// when the table is empty.
QVariant ConfigKevra(const QString &coluna);

int EmpresaAtual();

// Next value of a sequence ("KEVRA_PEC.SQ_PESAGEM_DESOSSA"), a 64-bit
// integer as every key is. The name is trimmed and passed as a value, never
// spliced. A name that names no sequence raises "Sequence <nome> não
// existe!"; any other failure says what it was: a lost connection is named
// as such (ErroBanco with conexaoPerdida()), and the rest (no rights, a
// unit already failed, a timeout) reach the caller with the database's own
// wording.
qint64 ProximoValorSequence(const QString &nome);

QDateTime DataHoraServidor();

void LimpaClausulaIN(int chave);
// Numbers, dates and texts go to their own column; any other kind of value
// raises "Tipo de dado inválido!".
void InsereClausulaIN(int chave, const QVariant &valor);

// Remote-desktop client name, or this computer's name, upper-cased.
QString ObtemNomeEstacao();
// The decision alone, for a given client name and computer name.
QString escolherNomeEstacao(const QString &clientName, const QString &nomeComputador);

void SetarDataUtilizacaoLayout(const QString &alias, qint64 idLayout);

QString NomeEmpresa(double codigo);
std::optional<QImage> LogotipoEmpresa();

QString HexParaUnicode(const QString &hex);
QString SubstituiTexto(const QString &texto, const QString &antigo, const QString &novo);
void SubstituiTextoSQL(Query &query, const QString &antigo, const QString &novo);

bool RegistroAlterado(const Query *query);

// The module's clock rule: the server and the workstation may differ by up to
// three hours, exactly three included.
bool relogioMuitoDiferente(const QDateTime &servidor, const QDateTime &local);

} // namespace entrada
