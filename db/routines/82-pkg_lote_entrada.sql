-- KEVRA_PCP.PKG_LOTE_ENTRADA (boxes in stock) and KEVRA_PCP.PKG_CONTA_CORRENTE_LOTE (the
-- box ledger).
--
-- Package variables are session settings local to the transaction
-- (pkg_lote_entrada.<variable>): a rollback puts back the value from before, and they end
-- with the transaction.
--   V_SETANDO_EXPEDIDO_CANCELADO  1 while a stock routine cancels or ships boxes; the box
--                                 trigger refuses either change without it.
--   V_CANCELANDO_IMPRESSAO,       why a label print is being cancelled (other routines of
--   V_MOTIVO_NAO_IMPRESSAO        the ERP; read with the getters below).

create function pkg_lote_entrada.v_setando_expedido_cancelado()
returns integer
language sql
stable
as $$
  select coalesce(nullif(current_setting('pkg_lote_entrada.v_setando_expedido_cancelado', true), '')::integer, 0);
$$;
comment on function pkg_lote_entrada.v_setando_expedido_cancelado() is
  'Variável do pacote: 1 enquanto uma rotina de estoque cancela ou expede caixas; 0 fora disso.';

create function pkg_lote_entrada.set_v_setando_expedido_cancelado(p_valor integer)
returns void
language plpgsql
as $$
begin
  perform set_config('pkg_lote_entrada.v_setando_expedido_cancelado', coalesce(p_valor, 0)::text, true);
end
$$;
comment on function pkg_lote_entrada.set_v_setando_expedido_cancelado(integer) is
  'Define a variável V_SETANDO_EXPEDIDO_CANCELADO até o fim da transação (nulo: 0).';

create function pkg_lote_entrada.v_cancelando_impressao()
returns integer
language sql
stable
as $$
  select coalesce(nullif(current_setting('pkg_lote_entrada.v_cancelando_impressao', true), '')::integer, 0);
$$;

create function pkg_lote_entrada.v_motivo_nao_impressao()
returns varchar
language sql
stable
as $$
  select nullif(current_setting('pkg_lote_entrada.v_motivo_nao_impressao', true), '')::varchar;
$$;

-- A box is cancelled (consumed by production, or annulled) or shipped only by the stock
-- routines, which set V_SETANDO_EXPEDIDO_CANCELADO first; a shipped box is never
-- cancelled. Other changes of a box pass.
create function pkg_lote_entrada.conferir_cancelamento_expedicao()
returns trigger
language plpgsql
as $$
begin
  if pkg_lote_entrada.v_setando_expedido_cancelado() <> 1 then
    raise exception 'A caixa % não pode ser cancelada nem expedida fora das rotinas de estoque.', new.numero_caixa;
  end if;
  if new.cancelado = 1 and old.cancelado <> 1 and old.expedido = 1 then
    raise exception 'Operação não permitida! A caixa % já foi expedida.', new.numero_caixa;
  end if;
  return new;
end
$$;
create trigger lote_entrada_cancelamento_expedicao
  before update of cancelado, expedido on kevra_pcp.lote_entrada
  for each row
  when ((new.cancelado = 1 and old.cancelado <> 1) or (new.expedido = 1 and old.expedido <> 1))
  execute function pkg_lote_entrada.conferir_cancelamento_expedicao();

-- Cancels a box still in stock (not cancelled, not shipped) as consumed by the connected
-- user today, with V_SETANDO_EXPEDIDO_CANCELADO set and, when asked, in replication mode;
-- both are reset on every way out, and a failure is raised again. A box already
-- cancelled or shipped, or missing, is refused with the operator's message. Returns the
-- box as it is now.
create function pkg_lote_entrada.cancelar_caixa(p_id_lote_entrada bigint, p_modo_replicacao boolean default false)
returns kevra_pcp.lote_entrada
language plpgsql
as $$
declare
  v_caixa kevra_pcp.lote_entrada;
begin
  if p_modo_replicacao then
    perform pkg_rpl.enable_replication_mode();
  end if;
  perform pkg_lote_entrada.set_v_setando_expedido_cancelado(1);
  begin
    update kevra_pcp.lote_entrada le
       set data_cancelamento = current_date,
           usuario_cancelamento = upper(btrim(session_user)),
           cancelado = 1
     where le.id_lote_entrada = p_id_lote_entrada
       and le.cancelado = 0
       and le.expedido = 0
    returning * into v_caixa;
    if not found then
      select * into v_caixa from kevra_pcp.lote_entrada le where le.id_lote_entrada = p_id_lote_entrada;
      if not found then
        raise exception 'Operação não permitida! A caixa (ID %) não existe no estoque.', p_id_lote_entrada;
      elsif v_caixa.expedido = 1 then
        raise exception 'Operação não permitida! A caixa % já foi expedida.', v_caixa.numero_caixa;
      else
        raise exception 'Operação não permitida! A caixa % já foi cancelada ou consumida na entrada da desossa.',
          v_caixa.numero_caixa;
      end if;
    end if;
  exception when others then
    if p_modo_replicacao then
      perform pkg_rpl.disable_replication_mode();
    end if;
    perform pkg_lote_entrada.set_v_setando_expedido_cancelado(0);
    raise;
  end;
  if p_modo_replicacao then
    perform pkg_rpl.disable_replication_mode();
  end if;
  perform pkg_lote_entrada.set_v_setando_expedido_cancelado(0);
  return v_caixa;
end
$$;
comment on function pkg_lote_entrada.cancelar_caixa(bigint, boolean) is
  'Cancela (consome) uma caixa em estoque com V_SETANDO_EXPEDIDO_CANCELADO e, se pedido, em modo de replicação, repostos em qualquer saída; recusa caixa cancelada, expedida ou inexistente.';

-- One movement of a box in the box ledger.
create function pkg_conta_corrente_lote.incluir(
  p_id_lote_entrada  bigint,
  p_operacao         varchar,
  p_quantidade       numeric,
  p_data             timestamp default null)
returns bigint
language plpgsql
as $$
declare
  v_id bigint := nextval('kevra_pcp.sq_conta_corrente_lote');
begin
  insert into kevra_pcp.conta_corrente_lote (id_conta_corrente_lote, id_lote_entrada, data_criacao, operacao, quantidade)
  values (v_id, p_id_lote_entrada, coalesce(p_data, localtimestamp(0)), p_operacao, p_quantidade);
  return v_id;
end
$$;
comment on function pkg_conta_corrente_lote.incluir(bigint, varchar, numeric, timestamp) is
  'Lança um movimento ("E" entrada, "S" saída) da caixa no razão por caixa (KEVRA_PCP.CONTA_CORRENTE_LOTE); devolve a chave.';

-- Posts a box's entry or exit to the product stock ledger (KEVRA_VEN.CONTA_CORRENTE_PRODUTO)
-- and to the box ledger, and returns the product ledger's key (SEQUENCIAL_CONTA_CORRENTE).
-- Arguments in the ERP's order (0 stands for "none" in the id arguments):
--    1 p_data                      movement date and time (DATA_DIGITACAO; its day is DATA_SALDO); null: now
--    2 p_especie                   movement species ("PRD", "QUA", ...)
--    3 p_id_lote_entrada           the box
--    4 p_quantidade                weight in kg
--    5 p_sequencial_produto        product
--    6 p_codigo_tipo_movimentacao  movement type (KEVRA_MAT.TIPO_MOVIMENTACAO)
--    7 p_numero_caixa              the box number, written as the movement's history
--    8 p_id_pesagem_desossa        the deboning weighing that moved the box: the weighing
--                                  then points at this row (SQ_CONTA_CORRENTE_ENTRADA for
--                                  an entry, SQ_CONTA_CORRENTE_SAIDA for an exit)
--    9 p_id_quarteio               the quartering that made the box
--   10 p_id_carcaca_pesagem        the carcass weighing
--   11 p_codigo_empresa            company of the warehouse; null: the session's
--   12 p_id_parametro_lote         lot kind (SEQUENCIAL_LOTE)
--   13 p_quantidade2               pieces (QUANTIDADE2)
--   14 p_id_linha_producao         production line, the movement's cost object
--   15 p_codigo_almoxarifado       warehouse; null: the box's
--   16 p_id_tabela_pcp             production order
--   17 p_id_endereco_almoxarifado  storage address; 0: the box's
--   18 p_operacao                  "E" entry, "S" exit
--   19 p_documento                 document; null: the production order's id
-- and, beyond the ERP's nineteen, the workstation and the carcass side.
create function pkg_lote_entrada.incluir_conta_corrente(
  p_data                      timestamp,
  p_especie                   varchar,
  p_id_lote_entrada           bigint,
  p_quantidade                numeric,
  p_sequencial_produto        bigint,
  p_codigo_tipo_movimentacao  bigint,
  p_numero_caixa              varchar,
  p_id_pesagem_desossa        bigint,
  p_id_quarteio               bigint,
  p_id_carcaca_pesagem        bigint,
  p_codigo_empresa            bigint,
  p_id_parametro_lote         bigint,
  p_quantidade2               numeric,
  p_id_linha_producao         bigint,
  p_codigo_almoxarifado       bigint,
  p_id_tabela_pcp             bigint,
  p_id_endereco_almoxarifado  bigint,
  p_operacao                  varchar,
  p_documento                 varchar,
  p_nome_terminal             varchar default null,
  p_banda_carcaca             integer default null)
returns bigint
language plpgsql
as $$
declare
  v_caixa      kevra_pcp.lote_entrada;
  v_empresa    bigint := coalesce(p_codigo_empresa, pkg_kevra.get_empresa());
  v_almox      bigint;
  v_endereco   bigint;
  v_data       timestamp(0) := coalesce(p_data, localtimestamp(0));
  v_id         bigint := nextval('kevra_ven.sq_conta_corrente_produto');
  v_pesagem    bigint := nullif(p_id_pesagem_desossa, 0);
  v_tabela     bigint := nullif(p_id_tabela_pcp, 0);
begin
  if p_operacao is null or p_operacao not in ('E', 'S') then
    raise exception 'Operação de estoque inválida: "%". Use "E" (entrada) ou "S" (saída).', coalesce(p_operacao, '');
  end if;
  select * into v_caixa from kevra_pcp.lote_entrada le where le.id_lote_entrada = p_id_lote_entrada;
  if not found then
    raise exception 'Caixa (ID %) não encontrada: o movimento de estoque não foi lançado.', p_id_lote_entrada;
  end if;
  v_almox := coalesce(p_codigo_almoxarifado, v_caixa.codigo_almoxarifado);
  v_endereco := coalesce(nullif(p_id_endereco_almoxarifado, 0), v_caixa.id_endereco_almoxarifado);
  if v_almox is not null and not exists (select 1 from kevra_mat.almoxarifado a
                                          where a.codigo_almoxarifado = v_almox and a.codigo_empresa = v_empresa) then
    raise exception 'O almoxarifado % não pertence à empresa %: o movimento de estoque da caixa % não foi lançado.',
      v_almox, v_empresa, v_caixa.numero_caixa;
  end if;

  insert into kevra_ven.conta_corrente_produto
    (sequencial_conta_corrente, sequencial_produto, codigo_almoxarifado, id_endereco_almoxarifado,
     codigo_tipo_movimentacao, especie, operacao, origem, documento, historico, data_digitacao, data_saldo,
     quantidade, quantidade2, codigo_objeto_custo, id_lote_entrada, sequencial_lote, id_pesagem_desossa,
     id_quarteio, id_carcaca_pesagem, banda_carcaca, id_tabela_pcp, nome_terminal, usuario)
  values
    (v_id, coalesce(p_sequencial_produto, v_caixa.sequencial_produto), v_almox, v_endereco,
     p_codigo_tipo_movimentacao, p_especie, p_operacao,
     case when v_pesagem is not null then 'DES' when nullif(p_id_quarteio, 0) is not null then 'QUA' else 'EST' end,
     coalesce(p_documento, v_tabela::text), coalesce(p_numero_caixa, v_caixa.numero_caixa), v_data, v_data::date,
     p_quantidade, p_quantidade2, nullif(p_id_linha_producao, 0), p_id_lote_entrada, nullif(p_id_parametro_lote, 0),
     v_pesagem, nullif(p_id_quarteio, 0), nullif(p_id_carcaca_pesagem, 0), p_banda_carcaca, v_tabela,
     p_nome_terminal, upper(btrim(session_user)));

  perform pkg_conta_corrente_lote.incluir(p_id_lote_entrada, p_operacao, p_quantidade, v_data);

  if v_pesagem is not null then
    if p_operacao = 'E' then
      update kevra_pec.pesagem_desossa set sq_conta_corrente_entrada = v_id where id_pesagem_desossa = v_pesagem;
    else
      update kevra_pec.pesagem_desossa set sq_conta_corrente_saida = v_id where id_pesagem_desossa = v_pesagem;
    end if;
  end if;
  return v_id;
end
$$;
comment on function pkg_lote_entrada.incluir_conta_corrente(timestamp, varchar, bigint, numeric, bigint, bigint, varchar,
  bigint, bigint, bigint, bigint, bigint, numeric, bigint, bigint, bigint, bigint, varchar, varchar, varchar, integer) is
  'Lança a entrada ("E") ou saída ("S") de uma caixa no razão de estoque de produtos e no razão por caixa; devolve SEQUENCIAL_CONTA_CORRENTE e liga a pesagem de desossa informada ao lançamento.';
