-- Rights of the group role kevra_user. Any database user of the module is just a member:
--   GRANT kevra_user TO someone;

do $$
declare
  s text;
begin
  foreach s in array array[
      'kevra', 'kevra_pcp', 'kevra_pec', 'kevra_ven', 'kevra_mat', 'kevra_fis', 'kevra_rh',
      'pkg_kevra', 'pkg_rpl', 'pkg_erro', 'pkg_lote_entrada', 'pkg_historico_horas_tabela_pcp',
      'pkg_conta_corrente_lote', 'pkg_pallet', 'pkg_quarteio', 'pkg_regra_quarteio_automatico',
      'pkg_linha_producao', 'pkg_parametro_balanca_item', 'pkg_pesagem_desossa',
      'pkg_item_recepcao_produto', 'pkg_item_pedido_lote', 'pkg_layout_exp',
      'pkg_inconsistencia_contabil']
  loop
    execute format('grant usage on schema %I to kevra_user', s);
    execute format('grant select, insert, update, delete on all tables in schema %I to kevra_user', s);
    execute format('grant usage, select on all sequences in schema %I to kevra_user', s);
    execute format('grant execute on all functions in schema %I to kevra_user', s);
    -- objects added later by the same owner get the same rights
    execute format('alter default privileges in schema %I grant select, insert, update, delete on tables to kevra_user', s);
    execute format('alter default privileges in schema %I grant usage, select on sequences to kevra_user', s);
    execute format('alter default privileges in schema %I grant execute on functions to kevra_user', s);
  end loop;
end
$$;

-- Session-private tables are reached only through their views, which filter by session.
revoke all on kevra.kevra_session_dados from kevra_user;
revoke all on kevra.clausula_in_dados from kevra_user;
revoke all on kevra_fis.inconsistencia_contabilizacao_dados from kevra_user;

-- Users must not grant themselves companies or lift their own denials.
revoke insert, update, delete on kevra.usuario_empresa from kevra_user;
revoke insert, update, delete on kevra.usuario_restricao from kevra_user;

-- The cleanup runs with its owner's rights; only the module's users may call it.
revoke execute on function kevra.limpa_sessoes_encerradas() from public;
grant execute on function kevra.limpa_sessoes_encerradas() to kevra_user;

-- Users must not give themselves rights or settings: who they are at the station
-- (KEVRA_RH.FUNCIONARIO: the user name and the rights to weigh by hand, to release, to
-- print second copies) and the global settings (KEVRA.CONFIG_KEVRA, with
-- LIBERACAO_DESOSSA_RESTRITA) are read here and written only by kevra_admin.
revoke insert, update, delete on kevra_rh.funcionario from kevra_user;
revoke insert, update, delete on kevra.config_kevra from kevra_user;
