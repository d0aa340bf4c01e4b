-- KEVRA_PCP.PKG_PARAMETRO_BALANCA_ITEM

-- Stores the serial port on which the station found its scale (scale port detection).
-- The name is trimmed and stored as given: on Linux a port is a device path
-- ("/dev/ttyUSB0") whose case matters. An empty name changes nothing. Raises an error when the scale item does not exist.
create function pkg_parametro_balanca_item.setar_porta_serial_balanca(
  p_id_parametro_balanca_item numeric,
  p_porta                     varchar)
returns void
language plpgsql
as $$
begin
  if nullif(trim(p_porta), '') is null then
    return;
  end if;
  update kevra_pcp.parametro_balanca_item
     set porta = trim(p_porta)
   where id_parametro_balanca_item = p_id_parametro_balanca_item;
  if not found then
    raise exception 'Balança % não encontrada nos parâmetros da estação!', p_id_parametro_balanca_item;
  end if;
end
$$;
comment on function pkg_parametro_balanca_item.setar_porta_serial_balanca(numeric, varchar) is
  'Grava a porta serial em que a balança foi detectada no item de balança da estação.';
