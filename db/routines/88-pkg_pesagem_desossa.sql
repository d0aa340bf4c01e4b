-- KEVRA_PEC.PKG_PESAGEM_DESOSSA: what follows a deboning weighing.

-- Records the carcass part a weighing took into deboning (KEVRA_PEC.REGISTRO_CAPOTE): its
-- slaughter registry and side, the part of the product weighed, the order, product and
-- weight. A weighing without a slaughter registry records nothing; recording the same
-- weighing twice keeps the first record. The weighing must exist: a capote record is
-- never written for a weighing that was not.
create function pkg_pesagem_desossa.inserir_registro_capote(p_id_pesagem_desossa numeric)
returns void
language plpgsql
as $$
declare
  v_pesagem kevra_pec.pesagem_desossa;
begin
  select * into v_pesagem from kevra_pec.pesagem_desossa pd where pd.id_pesagem_desossa = p_id_pesagem_desossa::bigint;
  if not found then
    raise exception 'Pesagem % não encontrada: o registro de capote não foi gravado.', p_id_pesagem_desossa;
  end if;
  if v_pesagem.id_registro_abate is null then
    return;
  end if;
  insert into kevra_pec.registro_capote
    (id_pesagem_desossa, id_registro_abate, banda, tipo_peca, id_ordem_producao, sequencial_produto, peso)
  select v_pesagem.id_pesagem_desossa, v_pesagem.id_registro_abate, v_pesagem.banda, p.tipo_peca,
         v_pesagem.id_ordem_producao, v_pesagem.sequencial_produto, v_pesagem.peso
    from kevra_ven.produto p
   where p.sequencial_produto = v_pesagem.sequencial_produto
  on conflict (id_pesagem_desossa) do nothing;
end
$$;
comment on function pkg_pesagem_desossa.inserir_registro_capote(numeric) is
  'Grava o registro de capote da pesagem (a parte de carcaça que entrou na desossa); nada sem registro de abate; recusa pesagem inexistente.';
