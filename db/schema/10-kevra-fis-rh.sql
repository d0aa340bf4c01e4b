-- KEVRA (common services), KEVRA_FIS (companies, accounting) and KEVRA_RH (staff).
--
-- Session-private tables. In the ERP's Oracle database KEVRA_SESSION, CLAUSULA_IN and
-- INCONSISTENCIA_CONTABILIZACAO are global temporary tables: every session sees only its
-- own rows. Here each one is a base table <name>_dados with a column SESSAO (the server
-- process id of the session that wrote the row) and an automatically updatable view with
-- the ERP's name that shows only the current session's rows. The view has WITH CHECK
-- OPTION, so INSERT, UPDATE and DELETE through it only ever touch the session's own rows;
-- SESSAO is filled by its default on insert. Module users get rights on the views only,
-- never on the _dados tables. kevra.limpa_sessoes_encerradas() removes rows left behind
-- by sessions that no longer exist.

------------------------------------------------------------------------------------------
-- KEVRA_FIS
------------------------------------------------------------------------------------------
create table kevra_fis.empresa (
  codigo_empresa      bigint        primary key,
  razao_social        varchar(100)  not null,
  nome_fantasia       varchar(100),
  cnpj                varchar(18),
  sif                 varchar(10),
  logotipo            bytea
);
comment on table  kevra_fis.empresa is 'Empresas (estabelecimentos) do grupo.';
comment on column kevra_fis.empresa.sif is 'Número do Serviço de Inspeção Federal impresso nas etiquetas.';
comment on column kevra_fis.empresa.logotipo is 'Imagem do logotipo usada nos relatórios.';

create table kevra_fis.inconsistencia_contabilizacao_dados (
  sessao          integer        not null default pg_backend_pid(),
  codigo_empresa  bigint,
  data            timestamp(0)   not null default localtimestamp(0),
  chave           varchar(100),
  especie         varchar(30),
  documento       varchar(60),
  descricao_erro  varchar(4000)
);
comment on table kevra_fis.inconsistencia_contabilizacao_dados is
  'Linhas de todas as sessões; usar sempre a visão kevra_fis.inconsistencia_contabilizacao.';
comment on column kevra_fis.inconsistencia_contabilizacao_dados.sessao is
  'pg_backend_pid() da sessão que gravou a linha.';
-- rows are always read and deleted by session
create index inconsistencia_contab_sessao_ix on kevra_fis.inconsistencia_contabilizacao_dados (sessao);

create view kevra_fis.inconsistencia_contabilizacao as
  select codigo_empresa, data, chave, especie, documento, descricao_erro
    from kevra_fis.inconsistencia_contabilizacao_dados
   where sessao = pg_backend_pid()
  with cascaded check option;
comment on view kevra_fis.inconsistencia_contabilizacao is
  'Inconsistências da contabilização on-line da sessão atual (privada por sessão).';
comment on column kevra_fis.inconsistencia_contabilizacao.especie is
  'Espécie do lançamento contábil que falhou (texto entre o primeiro e o segundo ":" da linha CTB_ONLINE).';
comment on column kevra_fis.inconsistencia_contabilizacao.descricao_erro is
  'Descrição da inconsistência; o visualizador mostra os primeiros 250 caracteres.';

------------------------------------------------------------------------------------------
-- KEVRA
------------------------------------------------------------------------------------------
create table kevra.config_kevra (
  id_config_kevra           smallint      primary key default 1 check (id_config_kevra = 1),
  gerar_estoque_abate       varchar(1),
  imprimir_etq_quarteio     smallint,
  utiliza_rendimento        smallint,
  versao_controle_estoque   smallint      not null default 1,
  arquivo_balanca_desossa   varchar(255)
);
comment on table  kevra.config_kevra is 'Configuração geral do sistema: uma única linha.';
comment on column kevra.config_kevra.gerar_estoque_abate is '"X": o quarteio automático é usado (produto de quarteio automático consultado).';
comment on column kevra.config_kevra.imprimir_etq_quarteio is 'Nulo ou diferente de 0: etiquetas de rastreabilidade pesadas diretamente; 0: traduzidas nas caixas do quarteio.';
comment on column kevra.config_kevra.utiliza_rendimento is '1: as matérias-primas da família da ordem são exigidas (controle de rendimento); 0 ou nulo: não.';
comment on column kevra.config_kevra.versao_controle_estoque is 'Versão do controle de estoque: 1 ou 2.';

create table kevra.kevra_session_dados (
  sessao   integer        not null default pg_backend_pid(),
  name     varchar(100)   not null,
  c_value  varchar(4000),
  n_value  numeric
);
comment on table kevra.kevra_session_dados is 'Linhas de todas as sessões; usar sempre a visão kevra.kevra_session.';
-- rows are always read and deleted by session
create index kevra_session_sessao_ix on kevra.kevra_session_dados (sessao, name);

create view kevra.kevra_session as
  select name, c_value, n_value
    from kevra.kevra_session_dados
   where sessao = pg_backend_pid()
  with cascaded check option;
comment on view   kevra.kevra_session is 'Pares nome/valor da sessão atual (privada por sessão) pelos quais o programa hospedeiro passa os parâmetros de conexão.';
comment on column kevra.kevra_session.name is 'Nome do parâmetro; os que começam por "*BDE*" são os parâmetros de conexão.';
comment on column kevra.kevra_session.c_value is 'Valor texto.';
comment on column kevra.kevra_session.n_value is 'Valor numérico; para os parâmetros "*BDE*", a ordem das linhas.';

create table kevra.clausula_in_dados (
  sessao    integer        not null default pg_backend_pid(),
  chave     integer        not null,
  numero    numeric,
  data      timestamp(0),
  caracter  varchar(4000)
);
comment on table kevra.clausula_in_dados is 'Linhas de todas as sessões; usar sempre a visão kevra.clausula_in.';
-- every use reads and deletes the rows of one key of one session
create index clausula_in_sessao_chave_ix on kevra.clausula_in_dados (sessao, chave);

create view kevra.clausula_in as
  select chave, numero, data, caracter
    from kevra.clausula_in_dados
   where sessao = pg_backend_pid()
  with cascaded check option;
comment on view   kevra.clausula_in is 'Lista de valores sob uma chave numérica para montar listas IN longas (privada por sessão).';
comment on column kevra.clausula_in.chave is 'Chave da lista: 1 pacotes GRF escolhidos para envio; 3 recepções da confirmação da pesagem; 33 layouts de etiqueta da ordem aberta; 99 layouts em uso na janela de GRF.';
comment on column kevra.clausula_in.numero is 'Valor numérico (as outras duas colunas ficam vazias).';
comment on column kevra.clausula_in.data is 'Valor data (as outras duas colunas ficam vazias).';
comment on column kevra.clausula_in.caracter is 'Valor texto (as outras duas colunas ficam vazias).';

-- Rights of database users that the ERP keeps outside the staff table.
create table kevra.usuario_restricao (
  usuario    varchar(128)  primary key check (usuario = upper(usuario)),
  no_insert  smallint      not null default 0 check (no_insert in (0, 1)),
  no_update  smallint      not null default 0 check (no_update in (0, 1)),
  no_delete  smallint      not null default 0 check (no_delete in (0, 1))
);
comment on table  kevra.usuario_restricao is 'Restrições de inclusão, alteração e exclusão nas telas, por usuário do banco. Usuário sem linha: nenhuma restrição.';
comment on column kevra.usuario_restricao.usuario is 'Nome do usuário do banco em maiúsculas (upper(session_user)).';
comment on column kevra.usuario_restricao.no_insert is '1: o usuário não pode incluir registros; 0: pode.';
comment on column kevra.usuario_restricao.no_update is '1: o usuário não pode alterar registros; 0: pode.';
comment on column kevra.usuario_restricao.no_delete is '1: o usuário não pode excluir registros; 0: pode.';

create table kevra.usuario_empresa (
  usuario         varchar(128)  not null check (usuario = upper(usuario)),
  codigo_empresa  bigint        not null references kevra_fis.empresa,
  primary key (usuario, codigo_empresa)
);
comment on table  kevra.usuario_empresa is 'Empresas que cada usuário do banco pode acessar (kevra.permissao_empresa).';
comment on column kevra.usuario_empresa.usuario is 'Nome do usuário do banco em maiúsculas (upper(session_user)).';
-- kevra.permissao_empresa looks rights up by company as well
create index usuario_empresa_empresa_ix on kevra.usuario_empresa (codigo_empresa);

------------------------------------------------------------------------------------------
-- KEVRA_RH
------------------------------------------------------------------------------------------
create table kevra_rh.funcionario (
  id_funcionario                  bigint        primary key,
  username                        varchar(128)  check (username = upper(username)),
  nome                            varchar(100)  not null,
  cracha                          varchar(20),
  codigo_empresa                  bigint,
  permite_pesagem_desossa_manual  smallint      not null default 0,
  pesagem_desossa_manual          smallint      not null default 0,
  pesagem_desossa_leitor          smallint      not null default 0,
  permitir_pesagem_desossa_aut    smallint      not null default 0,
  permite_impressao_2_via         smallint      not null default 0
);
comment on table  kevra_rh.funcionario is 'Funcionários; os que usam o sistema têm o nome do usuário do banco em USERNAME.';
comment on column kevra_rh.funcionario.username is 'Usuário do banco em maiúsculas (upper(session_user)); único quando preenchido.';
comment on column kevra_rh.funcionario.permite_pesagem_desossa_manual is '1: pode pesar manualmente na entrada da produção (com PESAGEM_DESOSSA_MANUAL); 0: não.';
comment on column kevra_rh.funcionario.pesagem_desossa_manual is '1: a pesagem manual está liberada para o usuário; 0: não.';
comment on column kevra_rh.funcionario.pesagem_desossa_leitor is '1: pode digitar o peso dentro dos modos de leitor; 0: não.';
comment on column kevra_rh.funcionario.permitir_pesagem_desossa_aut is '1: pode usar a pesagem automática; 0: não.';
comment on column kevra_rh.funcionario.permite_impressao_2_via is '1: pode imprimir segunda via de etiqueta; 0: não.';
-- the station reads the operator's rights by user name
create unique index funcionario_username_ux on kevra_rh.funcionario (username);
