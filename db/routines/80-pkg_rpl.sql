-- KEVRA.PKG_RPL: replication mode.
--
-- The ERP's replication sends the row changes of shared tables to the other sites: in
-- the stand-in, triggers queue them in KEVRA.REPLICACAO_PENDENTE (for now the boxes,
-- KEVRA_PCP.LOTE_ENTRADA). A change made in replication mode is one the other sites must
-- not receive as a change of that row: a change applied from another site, a bulk load of
-- history, or the consumption of a box by a weighing (the weighing reaches the other
-- sites and carries the consumption with it). Replication mode is a package variable
-- (session setting pkg_rpl.modo_replicacao) local to the transaction: it ends with it,
-- and a rollback puts back the value from before.

create function pkg_rpl.enable_replication_mode()
returns void
language plpgsql
as $$
begin
  perform set_config('pkg_rpl.modo_replicacao', '1', true);
end
$$;
comment on function pkg_rpl.enable_replication_mode() is
  'Liga o modo de replicação até disable_replication_mode ou o fim da transação: as alterações feitas nele não entram na fila de replicação.';

create function pkg_rpl.disable_replication_mode()
returns void
language plpgsql
as $$
begin
  perform set_config('pkg_rpl.modo_replicacao', '0', true);
end
$$;
comment on function pkg_rpl.disable_replication_mode() is 'Desliga o modo de replicação.';

create function pkg_rpl.replication_mode()
returns boolean
language sql
stable
as $$
  select coalesce(current_setting('pkg_rpl.modo_replicacao', true), '') = '1';
$$;
comment on function pkg_rpl.replication_mode() is 'Verdadeiro enquanto o modo de replicação está ligado nesta transação.';

-- Statement triggers (one per event: transition tables take one event each) that queue
-- the changed rows' keys, unless replication mode is on. The trigger's first argument
-- names the key column.
create function pkg_rpl.enfileirar_alteracoes()
returns trigger
language plpgsql
as $$
begin
  if pkg_rpl.replication_mode() then
    return null;
  end if;
  if tg_op = 'DELETE' then
    execute format('insert into kevra.replicacao_pendente (esquema, tabela, chave, operacao)
                    select %L, %L, %I, %L from antigas', tg_table_schema, tg_table_name, tg_argv[0], 'D');
  else
    execute format('insert into kevra.replicacao_pendente (esquema, tabela, chave, operacao)
                    select %L, %L, %I, %L from novas', tg_table_schema, tg_table_name, tg_argv[0], left(tg_op, 1));
  end if;
  return null;
end
$$;
comment on function pkg_rpl.enfileirar_alteracoes() is
  'Gatilho de instrução: põe na fila de replicação as chaves das linhas incluídas, alteradas ou excluídas, fora do modo de replicação.';

create trigger lote_entrada_replicacao_i after insert on kevra_pcp.lote_entrada
  referencing new table as novas for each statement execute function pkg_rpl.enfileirar_alteracoes('id_lote_entrada');
create trigger lote_entrada_replicacao_u after update on kevra_pcp.lote_entrada
  referencing new table as novas for each statement execute function pkg_rpl.enfileirar_alteracoes('id_lote_entrada');
create trigger lote_entrada_replicacao_d after delete on kevra_pcp.lote_entrada
  referencing old table as antigas for each statement execute function pkg_rpl.enfileirar_alteracoes('id_lote_entrada');
