-- KEVRA_PCP.PKG_LINHA_PRODUCAO

-- Whether an order may be seen by the shift working a line. p_tipo says who asks: "M" the
-- production-entry order list, "S" the production exit. Lists keep an order when the
-- answer is 1 or null and leave it out on 0.
-- This plant keeps no shift calendar, so the rule is the line alone: 1 when the order is
-- programmed for the line, 0 when it belongs to another line, null when the order does not
-- exist (nothing to decide).
create function pkg_linha_producao.visualizaopturno(
  p_id_tabela_pcp      numeric,
  p_id_linha_producao  numeric,
  p_tipo               varchar default 'M')
returns integer
language sql
stable
as $$
  select case when t.id_linha_producao = p_id_linha_producao then 1 else 0 end
    from kevra_pcp.tabela_pcp t
   where t.id_tabela_pcp = p_id_tabela_pcp::bigint;
$$;
comment on function pkg_linha_producao.visualizaopturno(numeric, numeric, varchar) is
  'Se a ordem pode ser vista pelo turno da linha: 1 sim, 0 não (ordem de outra linha), nulo quando a ordem não existe. Tipo "M" lista da entrada da produção.';
