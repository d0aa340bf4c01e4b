/* Loads the module as the ERP does, from a host with no Qt and no C++. */
#include <dlfcn.h>
#include <libpq-fe.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* Each signature matches how the host calls the module's exported entry point, and each dlsym
   result is cast to one of these before use. */
typedef int32_t (*DBSyncFn)(int32_t, void *, int32_t);
typedef int32_t (*ExFn)(int32_t, uint8_t);
typedef void (*LibExitFn)(void);

static int falhas = 0;
/* A failed check is printed and counted in falhas but does not stop the run, so later checks and
   the database cleanup still happen. */
#define CONFERE(c) do { if (!(c)) { fprintf(stderr, "falhou: %s (linha %d)\n", #c, __LINE__); ++falhas; } } while (0)

static PGconn *conectar(const char *banco)
{
    char info[1024];
    /* Both host and port come from the harness environment, and the connection is made as
       postgres; any connection failure ends the whole process with status 1. */
    snprintf(info, sizeof info, "host='%s' port=%s dbname=%s user=postgres",
             getenv("ENTRADA_TEST_PGHOST"), getenv("ENTRADA_TEST_PGPORT"), banco);
    PGconn *c = PQconnectdb(info);
    if (PQstatus(c) != CONNECTION_OK) {
        fprintf(stderr, "%s", PQerrorMessage(c));
        exit(1);
    }
    return c;
}

static int executar(PGconn *c, const char *sql)
{
    PGresult *r = PQexec(c, sql);
    /* Both statuses count as success, so the same helper runs statements and queries. */
    int ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok)
        fprintf(stderr, "%s", PQresultErrorMessage(r));
    PQclear(r);
    return ok;
}

static int contar(PGconn *c, const char *sql)
{
    PGresult *r = PQexec(c, sql);
    /* The first cell of the first row is read as an integer; -1 means the query returned no row
       set, which keeps a failure apart from a count of 0. */
    int n = PQresultStatus(r) == PGRES_TUPLES_OK ? atoi(PQgetvalue(r, 0, 0)) : -1;
    PQclear(r);
    return n;
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "uso: host_c_test LIBRARY\n");
        return 1;
    }
    /* Outside the harness there is no test database, so the program reports nothing to do and
       exits 0 rather than failing. */
    if (!getenv("ENTRADA_TEST_PGHOST") || !getenv("ENTRADA_TEST_TEMPLATE")) {
        printf("sem banco de teste (rode pelo ./test)\n");
        return 0;
    }
    char nome[64], sql[256];
    /* The database name uses the process id so parallel runs do not collide; it is cloned from the
       harness template. */
    snprintf(nome, sizeof nome, "host_c_%d", (int)getpid());

    PGconn *admin = conectar("postgres");
    snprintf(sql, sizeof sql, "CREATE DATABASE %s TEMPLATE %s", nome, getenv("ENTRADA_TEST_TEMPLATE"));
    if (!executar(admin, sql))
        return 1;

    PGconn *c = conectar(nome);
    /* A session row is seeded so the count after DBSync can show the module cleared it. */
    CONFERE(executar(c, "insert into kevra.kevra_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '3', 1)"));

    /* RTLD_LOCAL keeps the module's symbols out of the global namespace, and RTLD_NOW makes
       unresolved symbols fail here. */
    void *lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        fprintf(stderr, "dlopen: %s\n", dlerror());
        return 1;
    }
    DBSyncFn dbSync = (DBSyncFn)dlsym(lib, "DBSync");
    ExFn exibir = (ExFn)dlsym(lib, "Ex_F_PesagemDesossa");
    LibExitFn libExit = (LibExitFn)dlsym(lib, "LibExit");
    CONFERE(dbSync && exibir && libExit);
    /* This is the mangled name of entrada::Modulo::instancia(); finding it would mean C++
       internals leak out of the library. */
    CONFERE(dlsym(lib, "_ZN7entrada6Modulo9instanciaEv") == NULL); /* nothing else is exported */

    if (dbSync && exibir && libExit) {
        /* The host hands over its own PGconn as an opaque pointer. */
        CONFERE(dbSync(0, c, 0) == 0);
        /* The row seeded above must be gone after DBSync. */
        CONFERE(contar(c, "select count(*) from kevra.kevra_session") == 0);
        CONFERE(exibir(0, 0) == 0);
        libExit();
    }
    dlclose(lib);

    /* The host's connection is the host's: still open and usable. */
    CONFERE(PQstatus(c) == CONNECTION_OK);
    CONFERE(contar(c, "select 1") == 1);
    PQfinish(c);

    /* WITH (FORCE) drops the database even if a session is still attached to it. */
    snprintf(sql, sizeof sql, "DROP DATABASE %s WITH (FORCE)", nome);
    executar(admin, sql);
    PQfinish(admin);
    /* The whole program counts as a single test, so it prints either 1 passed or 1 failed. */
    printf("%d passed, %d failed\n", falhas ? 0 : 1, falhas ? 1 : 0);
    return falhas ? 1 : 0;
}
