-- Automatic quartering: KEVRA_PCP.PKG_REGRA_QUARTEIO_AUTOMATICO (which products) and
-- KEVRA_PCP.PKG_QUARTEIO (what a new quartering box brings into stock).

-- 1 when the product has an active automatic quartering rule
-- (KEVRA_PCP.REGRA_QUARTEIO_AUTOMATICO), else 0.
create function pkg_regra_quarteio_automatico.produto_quarteio_automatico(p_sequencial_produto numeric)
returns integer
language sql
stable
as $$
  select case when exists (select 1
                             from kevra_pcp.regra_quarteio_automatico r
                            where r.sequencial_produto = p_sequencial_produto::bigint
                              and r.ativo = 1) then 1 else 0 end;
$$;
comment on function pkg_regra_quarteio_automatico.produto_quarteio_automatico(numeric) is
  '1: o produto tem regra de quarteio automático ativa (KEVRA_PCP.REGRA_QUARTEIO_AUTOMATICO); 0: não.';

-- Completes an automatic quartering the station has just written (its KEVRA_PCP.QUARTEIO
-- row linked to a new box): the box takes the carcass's slaughter date and slaughter
-- lot (KEVRA_PCP.LOTE_ENTRADA_LOTE_ABATE) from the slaughter registry, when there is
-- one, and enters stock: its entry is posted to the stock ledger with the box's movement
-- type and species, and to the box ledger. Returns the ledger entry's key.
create function pkg_quarteio.gerar_quarteio_automatico(
  p_id_registro_abate   numeric,
  p_banda               numeric,
  p_id_quarteio         numeric,
  p_sequencial_produto  numeric)
returns bigint
language plpgsql
as $$
declare
  v_quarteio  kevra_pcp.quarteio;
  v_caixa     kevra_pcp.lote_entrada;
  v_registro  kevra_pec.registro_abate;
  v_empresa   bigint;
begin
  select * into v_quarteio from kevra_pcp.quarteio q where q.id_quarteio = p_id_quarteio::bigint;
  if not found then
    raise exception 'Quarteio % não encontrado: o quarteio automático não foi gerado.', p_id_quarteio;
  end if;
  select * into v_caixa from kevra_pcp.lote_entrada le where le.id_lote_entrada = v_quarteio.id_lote_entrada;
  if not found then
    raise exception 'O quarteio % não tem caixa: o quarteio automático não foi gerado.', p_id_quarteio;
  end if;
  if v_quarteio.sequencial_produto is distinct from p_sequencial_produto::bigint then
    raise exception 'O quarteio % é de outro produto: o quarteio automático não foi gerado.', p_id_quarteio;
  end if;

  if coalesce(p_id_registro_abate, 0) > 0 then
    select * into v_registro from kevra_pec.registro_abate ra where ra.id_registro_abate = p_id_registro_abate::bigint;
    if found then
      update kevra_pcp.lote_entrada le
         set data_abate = coalesce(le.data_abate, v_registro.data_abate)
       where le.id_lote_entrada = v_caixa.id_lote_entrada;
      if v_registro.id_lote_abate is not null then
        insert into kevra_pcp.lote_entrada_lote_abate (id_lote_entrada_lote_abate, id_lote_entrada, id_lote_abate, quantidade_peca)
        values (nextval('kevra_pcp.sq_lote_entrada_lote_abate'), v_caixa.id_lote_entrada, v_registro.id_lote_abate,
                coalesce(v_caixa.quantidade, 1));
      end if;
    end if;
  end if;

  select a.codigo_empresa into v_empresa from kevra_mat.almoxarifado a where a.codigo_almoxarifado = v_caixa.codigo_almoxarifado;
  return pkg_lote_entrada.incluir_conta_corrente(
    localtimestamp(0), v_caixa.especie_movimento, v_caixa.id_lote_entrada, v_caixa.peso, v_caixa.sequencial_produto,
    v_caixa.tipo_movimento, v_caixa.numero_caixa, 0, v_quarteio.id_quarteio, coalesce(v_quarteio.id_carcaca_pesagem, 0),
    v_empresa, coalesce(v_caixa.id_parametro_lote, 0), v_caixa.quantidade, coalesce(v_quarteio.id_linha_producao, 0),
    v_caixa.codigo_almoxarifado, coalesce(v_quarteio.id_tabela_pcp, 0), 0, 'E', null,
    v_quarteio.nome_terminal, case when p_banda in (1, 2) then p_banda::integer end);
end
$$;
comment on function pkg_quarteio.gerar_quarteio_automatico(numeric, numeric, numeric, numeric) is
  'Completa o quarteio automático gravado pela estação: a caixa nova recebe a data e o lote de abate do registro de abate e entra no estoque (razão de produtos e por caixa); devolve a chave do lançamento de entrada.';
