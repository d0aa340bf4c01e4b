// entrada-host: plays the ERP for the production-entry module. It opens a
// database connection, writes the module's session parameters, loads the
// library and calls its three entry points in the order the ERP does.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <libpq-fe.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using DBSyncFn = int32_t (*)(int32_t, void *, int32_t);
using ExFn = int32_t (*)(int32_t, uint8_t);
using LibExitFn = void (*)();

void ajuda()
{
    // Prints the usage text. The exit codes it lists match the return values of main.
    std::puts(
        "Uso: entrada-host [opções] [CONNINFO]\n"
        "\n"
        "Abre uma conexão com o banco (CONNINFO no formato do libpq, ou as variáveis\n"
        "PGHOST, PGPORT, PGDATABASE, PGUSER, PGPASSWORD e afins quando omitida), grava\n"
        "os parâmetros de sessão do módulo, carrega a biblioteca e chama DBSync,\n"
        "Ex_F_PesagemDesossa e LibExit, nesta ordem.\n"
        "\n"
        "Opções:\n"
        "  --library ARQUIVO     biblioteca do módulo (padrão: ../lib/libentradaproducao.so\n"
        "                        ao lado deste programa)\n"
        "  --language N          idioma: 1 português, 2 espanhol, 3 inglês\n"
        "  --company N           empresa da sessão (também gravada como DEFAULT COMPANY)\n"
        "  --param NOME=VALOR    outro parâmetro de sessão; pode repetir, a ordem é mantida\n"
        "  --no-modal            abre a janela sem esperar e retorna em seguida\n"
        "  --help                mostra esta ajuda\n"
        "\n"
        "A senha nunca é mostrada nem registrada; prefira PGPASSWORD ou ~/.pgpass.\n"
        "Saída: 0 sucesso; 1 uso incorreto; 2 falha de conexão ou da biblioteca;\n"
        "3 falha de DBSync; 4 falha de Ex_F_PesagemDesossa.");
}

std::string pastaDoPrograma()
{
    char caminho[4096];
    // readlink neither null-terminates nor reports truncation, so one byte is kept free for the
    // terminator.
    const ssize_t n = readlink("/proc/self/exe", caminho, sizeof caminho - 1);
    if (n <= 0)
        return ".";
    caminho[n] = '\0';
    std::string s(caminho);
    const auto barra = s.rfind('/');
    // For example, /opt/e/bin/entrada-host gives /opt/e/bin, and a path with no slash gives ".".
    return barra == std::string::npos ? "." : s.substr(0, barra);
}

bool executar(PGconn *conn, const char *sql, const std::vector<std::string> &valores)
{
    std::vector<const char *> p;
    for (const auto &v : valores)
        p.push_back(v.c_str());
    // The values are sent as text parameters $1, $2 and so on, never spliced into the SQL. Null
    // types let the server infer each parameter's type. Errors print the server's message, and the
    // format adds no newline of its own.
    PGresult *r = PQexecParams(conn, sql, int(p.size()), nullptr, p.data(), nullptr, nullptr, 0);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok)
        std::fprintf(stderr, "entrada-host: %s", PQresultErrorMessage(r));
    PQclear(r);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    std::string conninfo;
    std::string biblioteca;
    std::vector<std::pair<std::string, std::string>> parametros;
    std::string empresa;
    bool modal = true;

    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Consumes the next argument by advancing i, so the main loop skips it. A flag given as
        // the last argument exits with code 1.
        auto valor = [&](const char *nome) -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "entrada-host: %s precisa de um valor\n", nome);
                std::exit(1);
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            ajuda();
            return 0;
        } else if (a == "--library")
            biblioteca = valor("--library");
        else if (a == "--language")
            parametros.emplace_back("LANGUAGE", valor("--language"));
        else if (a == "--company") {
            empresa = valor("--company");
            parametros.emplace_back("DEFAULT COMPANY", empresa);
        } else if (a == "--param") {
            const std::string p = valor("--param");
            const auto igual = p.find('=');
            // A position of 0 rejects an empty name such as "=x". "A=" is accepted with an empty
            // value.
            if (igual == std::string::npos || igual == 0) {
                std::fprintf(stderr, "entrada-host: --param espera NOME=VALOR\n");
                return 1;
            }
            parametros.emplace_back(p.substr(0, igual), p.substr(igual + 1));
        } else if (a == "--no-modal")
            modal = false;
        else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "entrada-host: opção desconhecida: %s (veja --help)\n", a.c_str());
            return 1;
        } else
            conninfo = a;
    }
    if (biblioteca.empty()) {
        biblioteca = pastaDoPrograma() + "/../lib/libentradaproducao.so";
        // If the library is not readable beside the program, the build-time default path is used
        // instead.
        if (access(biblioteca.c_str(), R_OK) != 0)
            biblioteca = ENTRADA_LIB_DEFAULT;
    }

    // An empty conninfo makes libpq take everything from the PG* environment variables.
    PGconn *conn = PQconnectdb(conninfo.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        // libpq's message names host and user, never the password.
        std::fprintf(stderr, "entrada-host: não foi possível conectar: %s", PQerrorMessage(conn));
        PQfinish(conn);
        return 2;
    }

    // The company is set through pkg_kevra.set_empresa before the session rows are written. It is
    // also written as a row, because --company added "DEFAULT COMPANY" to parametros.
    if (!empresa.empty() && !executar(conn, "select pkg_kevra.set_empresa($1)", {empresa})) {
        PQfinish(conn);
        return 2;
    }
    // n_value records each parameter's position on the command line, counted from 1. For example,
    // "--language 2 --company 5" writes "*BDE*LANGUAGE"/"2"/1, then "*BDE*DEFAULT COMPANY"/"5"/2.
    int ordem = 1;
    for (const auto &[nome, v] : parametros) {
        if (!executar(conn, "insert into kevra.kevra_session (name, c_value, n_value) values ($1, $2, $3)",
                      {"*BDE*" + nome, v, std::to_string(ordem++)})) {
            PQfinish(conn);
            return 2;
        }
    }

    // RTLD_NOW resolves every symbol at load time, so missing dependencies fail here and not in
    // the middle of a call. RTLD_LOCAL keeps the library's symbols out of later lookups.
    void *lib = dlopen(biblioteca.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        std::fprintf(stderr, "entrada-host: não foi possível carregar %s: %s\n", biblioteca.c_str(), dlerror());
        PQfinish(conn);
        return 2;
    }
    auto dbSync = reinterpret_cast<DBSyncFn>(dlsym(lib, "DBSync"));
    auto exibir = reinterpret_cast<ExFn>(dlsym(lib, "Ex_F_PesagemDesossa"));
    auto libExit = reinterpret_cast<LibExitFn>(dlsym(lib, "LibExit"));
    // All three entry points are checked before any of them is called.
    if (!dbSync || !exibir || !libExit) {
        std::fprintf(stderr, "entrada-host: %s não exporta DBSync, Ex_F_PesagemDesossa e LibExit\n",
                     biblioteca.c_str());
        dlclose(lib);
        PQfinish(conn);
        return 2;
    }

    int saida = 0;
    // Ex_F_PesagemDesossa runs only when DBSync returns 0. The second argument is 1 for modal and
    // 0 for --no-modal.
    if (dbSync(0, conn, 0) != 0)
        saida = 3;
    else if (exibir(0, modal ? 1 : 0) != 0)
        saida = 4;
    // LibExit runs after either outcome, and before dlclose and PQfinish, so the library shuts
    // down while its code and the connection are still valid.
    libExit();
    dlclose(lib);
    PQfinish(conn);
    return saida;
}
