-- Who may release at the deboning station (manual closing of an order, weighings held
-- back by their confirmation). The release proves a person's database credentials; these
-- columns say whether that person may release at all.

alter table kevra_rh.funcionario
  add column permite_liberacao_desossa smallint not null default 0;
comment on column kevra_rh.funcionario.permite_liberacao_desossa is
  '1: pode liberar operações na entrada da produção (encerramento manual de ordem, pesagem retida); 0: não.';

alter table kevra.config_kevra
  add column liberacao_desossa_restrita smallint not null default 1;
comment on column kevra.config_kevra.liberacao_desossa_restrita is
  '1: só libera quem tem KEVRA_RH.FUNCIONARIO.PERMITE_LIBERACAO_DESOSSA 1; 0: qualquer usuário do banco com usuário e senha válidos libera.';

-- Who released a manual closing. The log's other columns stay as the ERP's reports read
-- them (USERNAME is the operator at the station, DESCRICAO the fixed text); rows
-- written before this column, and events without a release, leave it null.
alter table kevra_pec.pesagem_desossa_log
  add column usuario_liberacao varchar(128) check (usuario_liberacao = upper(usuario_liberacao));
comment on column kevra_pec.pesagem_desossa_log.usuario_liberacao is
  'Usuário do banco (maiúsculas) que liberou o evento no login de liberação; nulo quando não houve liberação.';
