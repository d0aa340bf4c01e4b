-- KEVRA_PEC.PRINCIPAL_GRAVA: the recording of one weighed piece at the deboning station,
-- in one call (one exchange with the server per piece). The station prepares every value
-- and binds every parameter, null when it has none; the routine, in this order:
--
--   0. locks the weighing's raw-material order (KEVRA_PCP.ORDEM_PRODUCAO row) and takes
--      the weighing's NUMERO as the order's highest + 1: two stations on one order wait
--      for each other and never take the same number;
--   1. with P_PRODUTO_COMPOSTO = 1, consumes the composite box read (it must still be in
--      stock) and posts its exit to the stock ledger;
--   2. with P_INSERE_QUARTEIO = 1, writes the automatic quartering (KEVRA_PCP.QUARTEIO, with
--      origin "D") and its new box (origin "QA"), links them and completes them with
--      pkg_quarteio.gerar_quarteio_automatico (the box's stock entry); otherwise, with
--      P_ATUALIZA_TARA_GANCHEIRA = 1, sets the tare of the box P_ID_LOTE_ENTRADA to the
--      piece's share of the hook tare;
--   3. inserts the weighing (KEVRA_PEC.PESAGEM_DESOSSA). DATA_MOVIMENTO is the server's
--      clock at this moment (not the transaction's start), a day earlier when
--      P_HORA_INICIO_DIA ("HH:MM") is given and the time of day is before it;
--   4. consumes the box P_ID_LOTE_ENTRADA, unless P_CONSOME_CAIXA is 0 (an earlier piece of
--      the same load consumed it): in replication mode and with
--      PKG_LOTE_ENTRADA.V_SETANDO_EXPEDIDO_CANCELADO = 1, both reset on every way out; a
--      box already cancelled, consumed or shipped refuses the piece. The box's exit is
--      posted to the stock ledger with the company's deboning exit type
--      (KEVRA_PCP.PARAMETROS.TIPO_MOV_SAIDA_DESOSSA) and the weighing points at it;
--   5. writes the weighing's capote record (pkg_pesagem_desossa.inserir_registro_capote).
--
-- Any error undoes the whole call (the caller's transaction decides about the rest).
-- Returns what was recorded: the number, the movement date, the box the weighing points
-- at, the quartering and its new box with the box number, and the ledger entry and exit.
create function kevra_pec.principal_grava(
  p_id_pesagem_desossa              bigint,
  p_id_ordem_producao               bigint,
  p_sequencial_produto              bigint,
  p_peso                            numeric,
  p_usuario                         varchar,
  p_forma_entrada                   varchar,
  p_id_qualidade_carcaca            bigint,
  p_id_tipificacao_gado             bigint,
  p_id_especie_gado                 bigint,
  p_id_parametro_lote               bigint,
  p_hora_inicio_dia                 varchar,
  p_id_local_producao               bigint,
  p_id_lote_entrada                 bigint,
  p_consome_caixa                   integer,
  p_id_endereco_almoxarifado        bigint,
  p_id_registro_abate               bigint,
  p_etiqueta_rastreabilidade        varchar,
  p_banda                           integer,
  p_tara_gancheira                  numeric,
  p_tara_carretilha                 numeric,
  p_tara_gancheira_produto          numeric,
  p_tara_carretilha_produto         numeric,
  p_tara_balancim                   numeric,
  p_nome_terminal                   varchar,
  p_id_recipiente_industrial        bigint,
  p_peso_recipiente                 numeric,
  p_qtde_vara                       integer,
  p_tara_total_vara                 numeric,
  p_id_tabela_pcp_tendal            bigint,
  p_atualiza_tara_gancheira         integer,
  -- the composite box read (step 1)
  p_produto_composto                integer,
  p_id_lote_entrada_composto        bigint,
  p_especie_movimento_composicao    varchar,
  p_peso_composicao                 numeric,
  p_tipo_movimento_composicao       bigint,
  p_numero_caixa_composicao         varchar,
  p_id_parametro_lote_composicao    bigint,
  p_quantidade_composicao           numeric,
  p_id_linha_producao_composicao    bigint,
  p_codigo_almoxarifado_composicao  bigint,
  -- the automatic quartering and its new box (step 2)
  p_insere_quarteio                 integer,
  p_id_quarteio                     bigint,
  p_id_lote_entrada_quarteio        bigint,
  p_numero_caixa                    varchar,
  p_codigo_almoxarifado             bigint,
  p_id_endereco_almoxarifado_abate  bigint,
  p_id_carcaca_pesagem              bigint,
  p_tara                            numeric,
  p_id_linha_producao               bigint,
  p_forma_pesagem                   varchar,
  p_tipo_peca                       integer,
  p_tipo_movimento                  bigint,
  p_especie_movimento               varchar,
  p_data_validade                   date,
  p_quantidade                      numeric,
  p_tipo_embalagem                  integer,
  p_tara_total                      numeric,
  p_tara_embalagem                  numeric,
  p_tara_caixa                      numeric,
  p_codigo_sif                      varchar)
returns table (
  numero                     integer,
  data_movimento             timestamp(0),
  id_lote_entrada            bigint,
  id_quarteio                bigint,
  id_lote_entrada_quarteio   bigint,
  numero_caixa               varchar,
  sq_conta_corrente_entrada  bigint,
  sq_conta_corrente_saida    bigint)
language plpgsql
as $$
#variable_conflict use_column
declare
  v_agora       timestamp(0) := clock_timestamp()::timestamp(0);
  v_hoje        date := v_agora::date;
  v_data        timestamp(0) := v_agora;
  v_usuario     varchar(128) := upper(btrim(session_user));
  v_ordem       record;
  v_numero      integer;
  v_endereco    bigint;
  v_entrada     bigint;
  v_saida       bigint;
  v_caixa       kevra_pcp.lote_entrada;
  v_tipo_saida  bigint;
  v_especie     varchar(10);
begin
  -- 0. The production table's state, shared (its conclusion waits for this
  --    weighing, or this weighing waits and then sees it), then the order's
  --    lock and its state: a concluded table or a closed lot takes no
  --    weighing, and nothing here reopens one. The table is locked before
  --    the order, as a conclusion locks them, so the two never deadlock.
  perform 1
     from kevra_pcp.ordem_producao op
     join kevra_pcp.tabela_pcp t on t.id_tabela_pcp = op.id_tabela_pcp
    where op.id_ordem_producao = p_id_ordem_producao
      for share of t;
  select op.id_ordem_producao, op.codigo_empresa, op.situacao, t.id_tabela_pcp, t.id_linha_producao,
         t.situacao as situacao_tabela
    into v_ordem
    from kevra_pcp.ordem_producao op
    join kevra_pcp.tabela_pcp t on t.id_tabela_pcp = op.id_tabela_pcp
   where op.id_ordem_producao = p_id_ordem_producao
     for no key update of op;
  if not found then
    raise exception 'Ordem de produção % não encontrada: a pesagem não foi gravada.', coalesce(p_id_ordem_producao::text, '(nula)');
  end if;
  if v_ordem.situacao_tabela = 'C' then
    raise exception 'Operação não Permitida! Ordem de Produção já conclúida! ' using errcode = 'KP002';
  end if;
  if v_ordem.situacao = 'A' then
    raise exception 'Não é possível gravar a pesagem! Lote de Matéria-Prima já encerrado! ' using errcode = 'KP003';
  end if;
  select coalesce(max(pd.numero), 0) + 1 into v_numero
    from kevra_pec.pesagem_desossa pd
   where pd.id_ordem_producao = p_id_ordem_producao;

  if nullif(btrim(p_hora_inicio_dia), '') is not null then
    if btrim(p_hora_inicio_dia) !~ '^([01]?[0-9]|2[0-3]):[0-5][0-9](:[0-5][0-9])?$' then
      raise exception 'Hora de início do dia inválida nos parâmetros da produção: "%". Informe a hora como HH:MM.',
        p_hora_inicio_dia;
    end if;
    if v_agora::time < btrim(p_hora_inicio_dia)::time then
      v_data := v_agora - interval '1 day';
    end if;
  end if;

  -- 1. The composite box read.
  if p_produto_composto = 1 then
    perform pkg_lote_entrada.cancelar_caixa(p_id_lote_entrada_composto, false);
    perform pkg_lote_entrada.incluir_conta_corrente(
      v_agora, p_especie_movimento_composicao, p_id_lote_entrada_composto, p_peso_composicao, p_sequencial_produto,
      p_tipo_movimento_composicao, p_numero_caixa_composicao, 0, 0, 0, pkg_kevra.get_empresa()::bigint,
      p_id_parametro_lote_composicao, p_quantidade_composicao, p_id_linha_producao_composicao,
      p_codigo_almoxarifado_composicao, 0, 0, 'S', null);
  end if;

  -- 2. The automatic quartering, or the hook tare of the piece's box.
  if p_insere_quarteio = 1 then
    v_endereco := coalesce(p_id_endereco_almoxarifado_abate, p_id_endereco_almoxarifado);
    insert into kevra_pcp.quarteio
      (id_quarteio, codigo_almoxarifado, id_endereco_almoxarifado, sequencial_produto, id_carcaca_pesagem,
       data_movimentacao, peso, tara, usuario_criacao, id_linha_producao, forma_pesagem, tipo_peca,
       id_registro_abate, banda, origem, nome_terminal, id_tabela_pcp)
    values
      (p_id_quarteio, p_codigo_almoxarifado, v_endereco, p_sequencial_produto, p_id_carcaca_pesagem,
       v_agora, p_peso, p_tara, v_usuario, p_id_linha_producao, p_forma_pesagem, p_tipo_peca,
       p_id_registro_abate, p_banda, 'D', p_nome_terminal, p_id_tabela_pcp_tendal);
    insert into kevra_pcp.lote_entrada
      (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, tipo_movimento, especie_movimento,
       data_validade, quantidade, tipo_embalagem, tara_total, reimpressao, producao, reprocessamento,
       tara_embalagem, tara_caixa, data_impressa, codigo_sif, codigo_almoxarifado, id_endereco_almoxarifado,
       quarteio, desossa, origem, data_etiqueta, nome_terminal, id_tabela_pcp, liberado)
    values
      (p_id_lote_entrada_quarteio, p_numero_caixa, v_hoje, p_sequencial_produto, p_peso, p_tipo_movimento,
       p_especie_movimento, p_data_validade, p_quantidade, p_tipo_embalagem, p_tara_total, 0, 1, 0,
       p_tara_embalagem, p_tara_caixa, v_hoje, p_codigo_sif, p_codigo_almoxarifado, v_endereco,
       1, 1, 'QA', v_agora, p_nome_terminal, p_id_tabela_pcp_tendal, 0);
    update kevra_pcp.quarteio q set id_lote_entrada = p_id_lote_entrada_quarteio where q.id_quarteio = p_id_quarteio;
    v_entrada := pkg_quarteio.gerar_quarteio_automatico(p_id_registro_abate, p_banda, p_id_quarteio, p_sequencial_produto);
  elsif p_atualiza_tara_gancheira = 1 then
    update kevra_pcp.lote_entrada le set tara_total = coalesce(p_tara_gancheira, 0)
     where le.id_lote_entrada = p_id_lote_entrada;
  end if;

  -- 3. The weighing.
  insert into kevra_pec.pesagem_desossa
    (numero, peso, id_pesagem_desossa, id_ordem_producao, id_qualidade_carcaca, id_tipificacao_gado,
     id_especie_gado, usuario, sequencial_produto, id_parametro_lote, data_movimento, id_local_producao,
     forma_entrada, id_lote_entrada, id_endereco_almoxarifado, id_registro_abate, etiqueta_rastreabilidade,
     banda, tara_gancheira, tara_carretilha, tara_gancheira_produto, tara_carretilha_produto, nome_terminal,
     id_recipiente_industrial, peso_recipiente, qtde_vara, tara_total_vara, tara_balancim,
     sq_conta_corrente_entrada)
  values
    (v_numero, p_peso, p_id_pesagem_desossa, p_id_ordem_producao, p_id_qualidade_carcaca, p_id_tipificacao_gado,
     p_id_especie_gado, p_usuario, p_sequencial_produto, p_id_parametro_lote, v_data, p_id_local_producao,
     coalesce(nullif(btrim(p_forma_entrada), ''), 'B'), p_id_lote_entrada, p_id_endereco_almoxarifado,
     p_id_registro_abate, p_etiqueta_rastreabilidade, p_banda, coalesce(p_tara_gancheira, 0),
     coalesce(p_tara_carretilha, 0), coalesce(p_tara_gancheira_produto, 0), coalesce(p_tara_carretilha_produto, 0),
     p_nome_terminal, p_id_recipiente_industrial, p_peso_recipiente, p_qtde_vara, p_tara_total_vara, p_tara_balancim,
     v_entrada);

  -- 4. The box read (or made) leaves stock for production.
  if p_id_lote_entrada is not null and coalesce(p_consome_caixa, 1) = 1 then
    v_caixa := pkg_lote_entrada.cancelar_caixa(p_id_lote_entrada, true);
    select p.tipo_mov_saida_desossa, tm.especie_relacionada
      into v_tipo_saida, v_especie
      from kevra_pcp.parametros p
      left join kevra_mat.tipo_movimentacao tm on tm.codigo_tipo_movimentacao = p.tipo_mov_saida_desossa
     where p.codigo_empresa = v_ordem.codigo_empresa;
    v_saida := pkg_lote_entrada.incluir_conta_corrente(
      v_agora, coalesce(v_especie, 'PRD'), v_caixa.id_lote_entrada, v_caixa.peso, v_caixa.sequencial_produto,
      v_tipo_saida, v_caixa.numero_caixa, p_id_pesagem_desossa, 0, 0, v_ordem.codigo_empresa,
      coalesce(v_caixa.id_parametro_lote, 0), v_caixa.quantidade, v_ordem.id_linha_producao,
      v_caixa.codigo_almoxarifado, v_ordem.id_tabela_pcp, 0, 'S', null, p_nome_terminal,
      case when p_banda in (1, 2) then p_banda end);
  end if;

  -- 5. The carcass part taken into deboning.
  perform pkg_pesagem_desossa.inserir_registro_capote(p_id_pesagem_desossa);

  numero := v_numero;
  data_movimento := v_data;
  id_lote_entrada := p_id_lote_entrada;
  id_quarteio := case when p_insere_quarteio = 1 then p_id_quarteio end;
  id_lote_entrada_quarteio := case when p_insere_quarteio = 1 then p_id_lote_entrada_quarteio end;
  numero_caixa := case when p_insere_quarteio = 1 then p_numero_caixa end;
  sq_conta_corrente_entrada := v_entrada;
  sq_conta_corrente_saida := v_saida;
  return next;
end
$$;
comment on function kevra_pec.principal_grava is
  'Gravação de uma peça pesada na entrada da desossa, numa chamada: número sob o bloqueio da ordem, caixa de produto composto, quarteio automático ou tara da gancheira, a pesagem, o consumo da caixa (modo de replicação e V_SETANDO_EXPEDIDO_CANCELADO repostos em qualquer saída) e o registro de capote.';
