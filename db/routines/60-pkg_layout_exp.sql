-- KEVRA_VEN.PKG_LAYOUT_EXP

-- Records when a label layout was last used, so unused layouts can be found
-- and retired. An unknown layout changes nothing.
create function pkg_layout_exp.setar_data_utilizacao(p_id_layout_exp numeric)
returns void
language sql
as $$
  update kevra_ven.layout_exp
     set data_utilizacao = localtimestamp(0)
   where id_layout_exp = p_id_layout_exp;
$$;
comment on function pkg_layout_exp.setar_data_utilizacao(numeric) is
  'Grava a data e hora da última utilização do layout de etiqueta.';
